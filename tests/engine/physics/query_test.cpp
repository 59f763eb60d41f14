/*
 * Checks what overlap, line and ray queries find, in which order, and how soon they notice
 * changes. Tests place named shapes and compare the names a query returns, so one comparison
 * covers both the choice and the order. Overlaps answer in creation order, lines and rays nearest
 * first. Queries run between steps and must see transforms, shape fields and enabled states as
 * they are at that moment. Many distances are chosen close to an edge, so a changed radius or
 * position can turn a hit into a miss.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

using Names_ = std::vector<std::string>;

class QueryTest : public PhysicsTest {};

// A hexagonal board as the game lays it out: cells 0.67 apart, odd rows shifted by 0.33.
std::vector<GameObject*> Board(int rows, int cols, int layer = 9) {
    // Balls are stored row by row, so row r, column c is at index r * cols + c, and rows go down
    // from y = 0. Names join the two numbers without a separator, so they are unique just while
    // both stay below 10: "b111" could be row 1, column 11 or row 11, column 1.
    std::vector<GameObject*> balls;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            Vector2 at{c * 0.67f + (r % 2 ? 0.33f : 0.0f), -r * 0.67f};
            GameObject* o = CreateGameObject("b" + std::to_string(r) + std::to_string(c));
            o->setLayer(layer);
            o->transform().setLocalPosition(at);
            o->AddComponent<CircleCollider2D>()->radius = 0.3f;
            balls.push_back(o);
        }
    return balls;
}

TEST_F(QueryTest, OverlapCircleFindsABallsSixNeighboursAndItselfInCreationOrder) {
    auto balls = Board(5, 5);
    Vector3 centre = balls[2 * 5 + 2]->transform().position();  // row 2, col 2 (even row)
    // A ball is found when its centre is within 0.5 + 0.3 = 0.8. Neighbours in the same row are
    // 0.67 away and those in the rows above and below about 0.75, while the next ones out are more
    // than 1.2 away.
    auto found = Physics2D::OverlapCircleAll(Vector2(centre), 0.5f);
    EXPECT_EQ(Names(found), (Names_{"b11", "b12", "b21", "b22", "b23", "b31", "b32"}));
    // The single query returns the first of the full list, here b11, and not the ball that holds
    // the centre.
    EXPECT_EQ(Physics2D::OverlapCircle(Vector2(centre), 0.5f), found.front());
}

TEST_F(QueryTest, OverlapCircleOrderIsCreationOrderNotDistance) {
    // The edge of "far" is 0.4 from the origin, that of "box" 0.3, and "near" covers it. "outside"
    // begins at 0.9, beyond the circle of 0.5.
    Circle("far", {0.7f, 0}, 0.3f);
    Circle("near", {0.1f, 0}, 0.3f);
    Box("box", {-0.5f, 0}, {0.4f, 0.4f});
    Circle("outside", {1.2f, 0}, 0.3f);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f)), (Names_{"far", "near", "box"}));
}

TEST_F(QueryTest, LinecastAllListsEveryCrossingNearestFirst) {
    // The shapes are made out of order along the line, so creation order would give c2, box, c1
    // and fail.
    Circle("c2", {3, 0}, 0.5f);
    Box("box", {5, 0.2f}, {1, 2});
    Circle("c1", {1, 0.3f}, 0.5f);
    Circle("aside", {2, 2}, 0.5f);
    auto hits = Physics2D::LinecastAll({0, 0}, {10, 0});
    ASSERT_EQ(Names(hits), (Names_{"c1", "c2", "box"}));

    float x1 = 1 - std::sqrt(0.25f - 0.09f);  // the circle round (1, 0.3) met at y = 0
    EXPECT_NEAR(hits[0].point.x, x1, 1e-4);
    EXPECT_NEAR(hits[0].point.y, 0, 1e-5);
    EXPECT_NEAR(hits[0].normal.x, (x1 - 1) / 0.5f, 1e-4);
    EXPECT_NEAR(hits[0].normal.y, -0.3f / 0.5f, 1e-4);
    EXPECT_NEAR(hits[0].distance, x1, 1e-4);
    EXPECT_NEAR(hits[0].fraction, x1 / 10, 1e-5);
    EXPECT_NEAR(hits[1].distance, 2.5f, 1e-4);
    EXPECT_NEAR(hits[2].point.x, 4.5f, 1e-4);
    EXPECT_NEAR(hits[2].normal.x, -1, 1e-5);
    EXPECT_NEAR(hits[2].fraction, 0.45f, 1e-5);

    // The single form must agree with the first of the list. A hit converts to true and a miss to
    // false, as the line at y = -3 shows, which passes below all the shapes.
    RaycastHit2D first = Physics2D::Linecast({0, 0}, {10, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider, hits[0].collider);
    EXPECT_EQ(first.transform(), &hits[0].collider->transform());
    EXPECT_FALSE(Physics2D::Linecast({0, -3}, {10, -3}));
}

TEST_F(QueryTest, ALineStartingInsideAShapeMeetsItAtOnce) {
    Circle("holder", {0, 0}, 0.5f);
    Circle("ahead", {2, 0}, 0.5f);
    auto hits = Physics2D::LinecastAll({0.2f, 0}, {4, 0});
    ASSERT_EQ(Names(hits), (Names_{"holder", "ahead"}));
    EXPECT_EQ(hits[0].fraction, 0);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, (Vector2{0.2f, 0}));
    // No edge is crossed at the start, so the normal is the line's direction turned round, and not
    // one taken from the circle.
    EXPECT_EQ(hits[0].normal, (Vector2{-1, 0}));
    // A line of no length still finds the shapes that hold its point.
    EXPECT_EQ(Names(Physics2D::LinecastAll({2, 0.1f}, {2, 0.1f})), (Names_{"ahead"}));
}

TEST_F(QueryTest, RaycastAllStopsAtItsDistance) {
    Circle("c1", {2, 0}, 0.5f);
    Circle("c2", {5, 0}, 0.5f);
    Circle("behind", {-3, 0}, 0.5f);
    // The direction is 3 long but the distance counts in world units: the ray ends at x = 4, short
    // of c2 at 4.5. Multiplied by the raw direction it would reach 12 and meet both.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {3, 0}, 4)), (Names_{"c1"}));
    auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(Names(all), (Names_{"c1", "c2"}));
    EXPECT_NEAR(all[1].distance, 4.5f, 1e-3);
    EXPECT_NEAR(all[1].point.x, 4.5f, 1e-3);
}

TEST_F(QueryTest, LayerMasksChooseWhatQueriesSee) {
    Circle("ball", {0, 0}, 0.3f, 9);
    Circle("newball", {0.2f, 0}, 0.3f, 17);
    Box("mesh", {0.3f, 0}, {0.6f, 0.6f}, 18);
    struct Case {
        uint32_t mask;
        Names_ expected;
    };
    // One expected list serves both queries because the shapes are met in the order they were
    // made: from the left their edges lie at -0.3, -0.1 and 0. Moving a shape could break that for
    // the line while the overlap still passes.
    const Case cases[] = {
        {Physics2D::AllLayers, {"ball", "newball", "mesh"}},
        {1u << 9, {"ball"}},
        {Layers::GetMask({"Mesh"}), {"mesh"}},
        {Layers::GetMask({"Ball", "NewBall"}), {"ball", "newball"}},
        {1u << 0, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f, c.mask)), c.expected)
            << "mask " << c.mask;
        EXPECT_EQ(Names(Physics2D::LinecastAll({-2, 0}, {2, 0}, c.mask)), c.expected)
            << "mask " << c.mask;
    }
}

TEST_F(QueryTest, OnlyEnabledCollidersOnActiveObjectsAreSeen) {
    GameObject* disabled = Circle("disabled", {0, 0}, 0.3f);
    GameObject* inactive = Circle("inactive", {0, 0}, 0.3f);
    GameObject* parent = CreateGameObject("parent");
    GameObject* child = Circle("child", {0, 0}, 0.3f, 0, &parent->transform());
    GameObject* destroyed = Circle("destroyed", {0, 0}, 0.3f);
    Circle("plain", {0, 0}, 0.3f);

    disabled->GetComponent<Collider2D>()->setEnabled(false);
    inactive->SetActive(false);
    parent->SetActive(false);
    Destroy(destroyed);
    // No step has run since the switches and the Destroy, so the query itself has to leave these
    // shapes out. The child is missing because its parent is inactive.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), (Names_{"plain"}));
    EXPECT_EQ(Names(Physics2D::LinecastAll({-1, 0}, {1, 0})), (Names_{"plain"}));
    Steps(2);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), (Names_{"plain"}));

    // Switched back on, they are found again where they stand.
    disabled->GetComponent<Collider2D>()->setEnabled(true);
    inactive->SetActive(true);
    parent->SetActive(true);
    // The order is still that of creation. The three that came back stand before "plain", which
    // was there all along.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)),
              (Names_{"disabled", "inactive", "child", "plain"}));
    (void)child;
}

TEST_F(QueryTest, ACircleUnderATurnedAndScaledParentIsFoundWhereItIsDrawn) {
    GameObject* board = CreateGameObject("board");
    board->transform().setLocalPosition({2, 0, 0});
    board->transform().setLocalEulerZ(90);
    board->transform().setLocalScale({2, 2, 1});
    GameObject* ball = Circle("ball", {1, 0}, 0.25f, 0, &board->transform());
    // The local (1, 0) is scaled to (2, 0), turned to (0, 2) and moved by the board to (2, 2).
    Vector3 drawn = ball->transform().position();
    ASSERT_NEAR(drawn.x, 2, 1e-5);
    ASSERT_NEAR(drawn.y, 2, 1e-5);

    // Radius 0.25 at scale 2: a circle of 0.5 round (2, 2).
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({2, 2.45f}, 0.01f)), (Names_{"ball"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({2, 2.55f}, 0.01f)), (Names_{}));
    // (3, 0) is where the ball would be if the board's place counted but not its turn and scale.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({3, 0}, 0.3f)), (Names_{}));
    Bounds b = ball->GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-5);
    EXPECT_NEAR(b.center.y, 2, 1e-5);
    EXPECT_NEAR(b.size.x, 1, 1e-5);

    // The board turns by code, with no physics step between: the next query sees it.
    board->transform().setLocalEulerZ(180);
    // At 180 degrees the scaled (2, 0) becomes (-2, 0), and the board's own (2, 0) brings the ball
    // to the origin.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), (Names_{"ball"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({2, 2}, 0.1f)), (Names_{}));
}

TEST_F(QueryTest, ABoxTurnsAndScalesWithItsObjectAndKeepsItsOffset) {
    GameObject* parent = CreateGameObject("parent");
    parent->transform().setLocalEulerZ(90);
    GameObject* wall = CreateGameObject("wall", &parent->transform());
    wall->transform().setLocalScale({2, 1, 1});
    auto* box = wall->AddComponent<BoxCollider2D>();
    box->size = {1, 0.2f};    // 2 x 0.2 once scaled, standing upright once turned
    box->offset = {0.5f, 0};  // 1 unit along the wall: up, once turned
    // The wall now covers x from -0.1 to 0.1 and y from 0 to 2. A line at 1.5 meets it just if the
    // offset was scaled and turned with it; centred on the object it would end at y = 1. The line
    // at 2.1 passes over the top.
    auto hits = Physics2D::LinecastAll({-1, 1.5f}, {1, 1.5f});
    ASSERT_EQ(Names(hits), (Names_{"wall"}));
    EXPECT_NEAR(hits[0].point.x, -0.1f, 1e-4);
    EXPECT_FALSE(Physics2D::Linecast({-1, 2.1f}, {1, 2.1f}));
    Bounds b = box->bounds();
    EXPECT_NEAR(b.min().y, 0, 1e-5);
    EXPECT_NEAR(b.max().y, 2, 1e-5);
    EXPECT_NEAR(b.size.x, 0.2f, 1e-5);

    // Shape fields changed by code take effect at the next query.
    box->size = {1, 1};
    // The scale doubles the length, which stands upright, so the new thickness is 1 and the left
    // face is at -0.5.
    EXPECT_NEAR(Physics2D::Linecast({-1, 1.5f}, {1, 1.5f}).point.x, -0.5f, 1e-4);
}

TEST_F(QueryTest, AnObjectMovedByCodeIsFoundAtItsNewPlaceAtOnce) {
    // Who holds the ball's collider, or for Parent, which transform is moved in place of the
    // ball's.
    enum class Holder { None, Kinematic, StaticBody, Parent };
    struct Case {
        const char* what;
        Holder holder;
        int stepsBefore;  // physics steps taken before the move
    };
    const Case cases[] = {
        {"plain collider", Holder::None, 0},
        {"plain collider, settled", Holder::None, 5},
        {"kinematic body", Holder::Kinematic, 5},
        {"static body", Holder::StaticBody, 5},
        {"collider under a moved parent", Holder::Parent, 5},
    };
    for (const Case& c : cases) {
        GameObject* parent = CreateGameObject("parent");
        GameObject* ball = Circle("ball", {0, 0}, 0.3f, 0, &parent->transform());
        GameObject* still = Circle("still", {-3, 0}, 0.3f);
        if (c.holder == Holder::Kinematic || c.holder == Holder::StaticBody) {
            auto* rb = ball->AddComponent<Rigidbody2D>();
            rb->bodyType = c.holder == Holder::Kinematic ? RigidbodyType2D::Kinematic
                                                         : RigidbodyType2D::Static;
        }
        Steps(c.stepsBefore);
        // This query also makes sure the shape is known at its old place before the move, even in
        // the row with no steps. The checks that follow then test a move and not a first placing.
        ASSERT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), (Names_{"ball"})) << c.what;
        Transform& moved = c.holder == Holder::Parent ? parent->transform() : ball->transform();
        moved.setPosition({5, 5, 0});
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.1f)), (Names_{})) << c.what;
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll({5, 5}, 0.1f)), (Names_{"ball"})) << c.what;
        EXPECT_EQ(Names(Physics2D::LinecastAll({5, 0}, {5, 10})), (Names_{"ball"})) << c.what;
        // After steps it stays there, and the one nobody moved is where it always was.
        Steps(3);
        EXPECT_EQ(Names(Physics2D::LinecastAll({-6, 5}, {6, 5})), (Names_{"ball"})) << c.what;
        EXPECT_EQ(Names(Physics2D::LinecastAll({-6, 0}, {6, 0})), (Names_{"still"})) << c.what;
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-3, 0}, 0.1f)), (Names_{"still"})) << c.what;
        // The ball goes with its parent. One left at (5, 5) would show up as a second "ball" in
        // the next row.
        Destroy(parent);
        Destroy(still);
        Steps(1);
    }
}

// The body is on the carrier and the collider on its child, so the shape has to follow an ancestor
// that physics moves, here from (0, 1) to (1, 1).
TEST_F(QueryTest, AShapeCarriedByAMovingBodyIsFoundWhereItWasCarried) {
    GameObject* carrier = CreateGameObject("carrier");
    Fly(carrier, {5, 0});
    Circle("passenger", {0, 1}, 0.3f, 0, &carrier->transform());
    Steps(10);  // 1 to the right
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({1, 1}, 0.1f)), (Names_{"passenger"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 1}, 0.1f)), (Names_{}));
}

TEST_F(QueryTest, BadArgumentsAnswerNothingWithOneLogLine) {
    Circle("ball", {0, 0}, 0.3f);
    // The same bad call is made twice and must leave a single log line, so a mistake repeated
    // every frame does not flood the log.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, -1).empty());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, -1).empty());
    EXPECT_TRUE(Physics2D::LinecastAll({NAN, 0}, {1, 0}).empty());
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {0, 0}).empty());
    EXPECT_EQ(logs.Count("OverlapCircleAll: invalid circle"), 1);
    EXPECT_EQ(logs.Count("LinecastAll: invalid line"), 1);
    EXPECT_EQ(logs.Count("RaycastAll: invalid ray"), 1);
    // Layers are bits of a 32-bit mask, so 40 names none. The answer is false, with an error in
    // the log.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 40));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "GetIgnoreLayerCollision: layers 0 and 40"));
}

}  // namespace
}  // namespace engine::testing
