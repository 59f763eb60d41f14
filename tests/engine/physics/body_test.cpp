/*
 * Checks that physics steps move bodies and write the result back to their transforms, and that
 * code may change bodies and transforms between steps. Most tests build objects with the fixture's
 * helpers, advance time with Steps, then compare transforms, velocities and query results. One
 * step is 0.02 s, so 10 steps at 5 units a second cover 1 unit. Steps move the bodies, while
 * queries see changes made by code without waiting for a step. The expected places are velocity
 * times time, so they depend on that step length.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, MovingBodiesAreWrittenBackToTheirTransforms) {
    // Each body starts at the origin with no rotation, so position is also the way it went in the
    // 50 steps (1 s), and eulerZ the angle it turned.
    struct Case {
        const char* what;
        RigidbodyType2D type;
        float gravityScale;
        Vector2 velocity;
        float angularVelocity;
        bool freezeRotation;
        Vector2 position;  // after 50 steps of 0.02 s
        float eulerZ;
        Vector2 finalVelocity;
    };
    // Falling from rest: v grows by g dt each step and moves the body after it grows.
    const float fallen = -9.81f * 0.02f * 0.02f * 50 * 51 / 2;
    // The sum 1 + 2 + ... + 50 is 1275, so fallen is -9.81 * 0.0004 * 1275, about -5.003, a little
    // more than the -4.905 of the exact formula. The last rows show what is ignored: a frozen body
    // does not turn, a kinematic one does not fall at gravity scale 1, and a static one neither
    // falls nor follows its velocity, yet keeps the {3, 3} it was given.
    const Case cases[] = {
        {"falling", RigidbodyType2D::Dynamic, 1, {0, 0}, 0, false, {0, fallen}, 0, {0, -9.81f}},
        {"half gravity",
         RigidbodyType2D::Dynamic,
         0.5f,
         {0, 0},
         0,
         false,
         {0, fallen / 2},
         0,
         {0, -9.81f / 2}},
        {"flying", RigidbodyType2D::Dynamic, 0, {2, -1}, 0, false, {2, -1}, 0, {2, -1}},
        {"turning", RigidbodyType2D::Dynamic, 0, {0, 0}, 90, false, {0, 0}, 90, {0, 0}},
        {"frozen", RigidbodyType2D::Dynamic, 0, {1, 0}, 90, true, {1, 0}, 0, {1, 0}},
        {"kinematic", RigidbodyType2D::Kinematic, 1, {0, 1}, 0, false, {0, 1}, 0, {0, 1}},
        {"static", RigidbodyType2D::Static, 1, {3, 3}, 0, false, {0, 0}, 0, {3, 3}},
    };
    for (const Case& c : cases) {
        GameObject* o = Circle(c.what, {0, 0}, 0.3f);
        // The depth is set apart from zero to show that writing back x and y leaves z exactly as
        // it was.
        o->transform().setLocalPosition({0, 0, 0.5f});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->bodyType = c.type;
        rb->gravityScale = c.gravityScale;
        rb->velocity = c.velocity;
        rb->angularVelocity = c.angularVelocity;
        rb->freezeRotation = c.freezeRotation;
        Steps(50);
        Vector3 p = o->transform().position();
        EXPECT_NEAR(p.x, c.position.x, 1e-3) << c.what;
        EXPECT_NEAR(p.y, c.position.y, 1e-3) << c.what;
        EXPECT_EQ(p.z, 0.5f) << c.what;
        EXPECT_NEAR(o->transform().eulerZ(), c.eulerZ, 1e-2) << c.what;
        EXPECT_NEAR(rb->velocity.x, c.finalVelocity.x, 1e-3) << c.what;
        EXPECT_NEAR(rb->velocity.y, c.finalVelocity.y, 1e-3) << c.what;
        // Queries find the shape where the object went.
        EXPECT_EQ(Physics2D::OverlapCircle(Vector2(p), 0.01f), o->GetComponent<Collider2D>())
            << c.what;
        // The next body starts at the origin too. "turning" and "static" both end there, and
        // OverlapCircle answers with the oldest shape, so a circle left over from an earlier row
        // would be found in place of the new one.
        Destroy(o);
        Steps(1);
    }
}

// Physics works in world space while the transform stores a local place. The ball starts at 10 + 1
// = 11 and reaches 11.2, which is 1.2 in its parent. With the parent at (0, 5) it goes on from
// (1.2, 5) to (1.4, 5), so world and local x agree at the end.
TEST_F(BodyTest, ABodyUnderAMovedParentFollowsIt) {
    GameObject* parent = CreateGameObject("parent");
    parent->transform().setLocalPosition({10, 0, 0});
    GameObject* ball = Circle("ball", {1, 0}, 0.3f, 0, &parent->transform());
    Fly(ball, {1, 0});
    Steps(10);  // 0.2 to the right
    EXPECT_NEAR(ball->transform().position().x, 11.2f, 1e-4);
    parent->transform().setLocalPosition({0, 5, 0});  // takes the ball with it
    Steps(10);
    EXPECT_NEAR(ball->transform().position().x, 1.4f, 1e-4);
    EXPECT_NEAR(ball->transform().position().y, 5, 1e-4);
    EXPECT_NEAR(ball->transform().localPosition().x, 1.4f, 1e-4);
}

TEST_F(BodyTest, CodeCanMoveAndStopABodyBetweenSteps) {
    GameObject* ball = Circle("ball", {0, 0}, 0.3f);
    Rigidbody2D* rb = Fly(ball, {5, 0});
    Steps(10);
    EXPECT_NEAR(ball->transform().position().x, 1, 1e-4);
    // The step must start from the place set here, not from where the body was: -3 and then 10
    // steps at -5 a second give -4.
    ball->transform().setPosition({-3, 2, 0});  // as the walls do: jump, and turn back
    rb->velocity.x = -rb->velocity.x;
    Steps(10);
    EXPECT_NEAR(ball->transform().position().x, -4, 1e-4);
    EXPECT_NEAR(ball->transform().position().y, 2, 1e-4);
    rb->velocity = {0, 0};
    Steps(10);
    EXPECT_NEAR(ball->transform().position().x, -4, 1e-4);
}

TEST_F(BodyTest, QueriesBetweenStepsDoNotPullABodyBack) {
    GameObject* ball = Circle("ball", {0, 0}, 0.3f);
    Fly(ball, {5, 0});
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        // What a query pushes to the world is what the body already holds.
        float x = ball->transform().position().x;
        EXPECT_EQ(Physics2D::OverlapCircle({x, 0}, 0.01f), ball->GetComponent<Collider2D>());
        EXPECT_EQ(Physics2D::Linecast({x, -1}, {x, 1}).collider, ball->GetComponent<Collider2D>());
    }
    // Had any query put the ball back to an earlier place, it would have covered less than the
    // full 10 * 0.1.
    EXPECT_NEAR(ball->transform().position().x, 1, 1e-4);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
}

TEST_F(BodyTest, ARigidbodyComesAndGoesWithoutTheCollidersLeaving) {
    GameObject* ball = Circle("ball", {0, 0}, 0.3f);
    Steps(5);
    // The collider has already been through steps without a body, so it has to change over to the
    // new one and then back again when that goes.
    auto* rb = ball->AddComponent<Rigidbody2D>();  // a board ball starts to fall
    rb->velocity = {1, 0};
    EXPECT_EQ(ball->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    Steps(10);
    // At full gravity 10 steps fall 9.81 * 0.0004 * 55, about 0.22, well past the 0.1 asked for.
    Vector3 fell = ball->transform().position();
    EXPECT_LT(fell.y, -0.1f);
    // This destroys the component and not the object. The collider lets go of it at once, before
    // another step runs.
    Destroy(*rb);  // placed on the board: it stays where it is, still found
    EXPECT_EQ(ball->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    Steps(10);
    EXPECT_EQ(ball->transform().position(), fell);
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(fell), 0.01f), ball->GetComponent<Collider2D>());
}

TEST_F(BodyTest, ARigidbodyWithoutCollidersStillMoves) {
    GameObject* o = CreateGameObject("lone");
    Fly(o, {0, 3});
    Steps(10);
    EXPECT_NEAR(o->transform().position().y, 0.6f, 1e-4);
}

TEST_F(BodyTest, AnUnsimulatedBodyNeitherMovesNorIsFound) {
    GameObject* ball = Circle("ball", {0, 0}, 0.3f);
    Rigidbody2D* rb = Fly(ball, {1, 0});
    // The velocity stays set, so it is this switch alone that holds the ball. Turning it on again
    // makes the ball visible to the next query with no step between.
    rb->simulated = false;
    Steps(10);
    EXPECT_EQ(ball->transform().position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
    rb->simulated = true;
    EXPECT_NE(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
}

TEST_F(BodyTest, ComponentsAreReadFromContent) {
    Template t = MakeTemplate(R"({
        "name": "ball", "layer": "NewBall",
        "components": [
            { "type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0,
              "freezeRotation": true, "interpolation": "Interpolate", "velocity": [1, 2] },
            { "type": "CircleCollider2D", "radius": 0.3, "offset": [0.1, -0.2],
              "isTrigger": true },
            { "type": "BoxCollider2D", "size": [1, 0.6], "enabled": false }
        ]})");
    Ref<GameObject> ball = Instantiate(t);
    ASSERT_TRUE(ball);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->gravityScale, 0);
    EXPECT_TRUE(rb->freezeRotation);
    EXPECT_EQ(rb->interpolation, RigidbodyInterpolation2D::Interpolate);
    EXPECT_EQ(rb->velocity, (Vector2{1, 2}));
    auto* circle = ball->GetComponent<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 0.3f);
    EXPECT_EQ(circle->offset, (Vector2{0.1f, -0.2f}));
    EXPECT_TRUE(circle->isTrigger);
    auto* box = ball->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Vector2{1, 0.6f}));
    EXPECT_FALSE(box->enabled());
    // The point also lies inside the 1 x 0.6 box, so a box that ignored "enabled": false would add
    // the name a second time.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.1f, -0.2f}, 0.01f)),
              (std::vector<std::string>{"ball(Clone)"}));
    // An empty log shows that the loader had no complaint about any field above.
    EXPECT_TRUE(logs.lines().empty());
}

}  // namespace
}  // namespace engine::testing
