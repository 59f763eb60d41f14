#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, ABallMovingIntoAStillCircleReportsOnceOnBothSides) {
    GameObject* target = Circle("target", {0, 0}, 0.3f);
    target->AddComponent<ContactLog>("target");
    auto* sleeping = target->AddComponent<ContactLog>("target.disabled");
    sleeping->setEnabled(false);  // disabled behaviours still hear of contacts
    GameObject* ball = Circle("ball", {-2, 0}, 0.3f);
    ball->AddComponent<ContactLog>("ball");
    Fly(ball, {2, 0});

    Steps(25);  // 1 unit: still 0.4 apart
    EXPECT_TRUE(Journal().empty());
    Steps(20);  // in the middle of the target, and touching all along
    EXPECT_EQ(Journal(),
              (Lines{"target.Enter(ball)", "target.disabled.Enter(ball)", "ball.Enter(target)"}));
}

TEST_F(ContactTest, AContactBeginsAgainOnlyAfterTheShapesParted) {
    GameObject* target = Circle("target", {0, 0}, 0.3f);
    target->AddComponent<ContactLog>("target");
    GameObject* ball = Circle("ball", {-1, 0}, 0.3f);
    Rigidbody2D* rb = Fly(ball, {4, 0});
    Steps(25);  // through and out the other side, at x = 1
    EXPECT_EQ(Journal(), (Lines{"target.Enter(ball)"}));
    rb->velocity = {-4, 0};
    Steps(25);
    EXPECT_EQ(Journal(), (Lines{"target.Enter(ball)", "target.Enter(ball)"}));
}

// A ball fired at 20 units a second moves 0.4 a step, more than a small target is wide.
TEST_F(ContactTest, AFastBallMeetsEveryCircleOnItsWay) {
    struct Case {
        float targetRadius;
        float offset;  // of the target from the ball's line
        bool meets;
    };
    std::vector<Case> cases;
    for (float r : {0.3f, 0.1f}) {
        float reach = 0.3f + r;
        for (int i = -10; i <= 10; ++i) cases.push_back({r, reach * 0.98f * i / 10.0f, true});
        cases.push_back({r, reach + 0.02f, false});
        cases.push_back({r, -reach - 0.02f, false});
    }
    for (const Case& c : cases) {
        // Several starting points, so the steps fall differently across the target.
        for (float start : {0.0f, 0.05f, 0.13f, 0.21f, 0.37f}) {
            Journal().clear();
            GameObject* target = Circle("target", {0, c.offset}, c.targetRadius, 9);
            target->AddComponent<ContactLog>("target");
            GameObject* ball = Circle("ball", {-3 - start, 0}, 0.3f, 17);
            Fly(ball, {20, 0});
            Steps(15);  // to x = 3
            EXPECT_EQ(Journal().size(), c.meets ? 1u : 0u)
                << "radius " << c.targetRadius << " offset " << c.offset << " start " << start;
            Destroy(target);
            Destroy(ball);
            Steps(1);
        }
    }
}

TEST_F(ContactTest, ContactsOfOneStepComeInTheOrderTheyHappened) {
    // The far target was made first; the near one is met first and reported first.
    GameObject* far = Circle("far", {1.0f, 0.5f}, 0.3f);
    GameObject* near = Circle("near", {0.7f, -0.5f}, 0.3f);
    far->AddComponent<ContactLog>("far");
    near->AddComponent<ContactLog>("near");
    GameObject* ball = Circle("ball", {0, 0}, 0.3f);
    Fly(ball, {50, 0});  // one unit in one step: both begin in the same step
    Steps(1);
    EXPECT_EQ(Journal(), (Lines{"near.Enter(ball)", "far.Enter(ball)"}));
}

TEST_F(ContactTest, OnlyLayersThatMeetTouch) {
    const int ball = 20, board = 21, cells = 22;
    Physics2D::IgnoreLayerCollision(ball, cells);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(cells, ball));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(ball, board));

    Circle("board", {0, 0}, 0.3f, board)->AddComponent<ContactLog>("board");
    Box("cell", {0, 0}, {0.67f, 0.67f}, cells)->AddComponent<ContactLog>("cell");
    GameObject* shot = Circle("shot", {-1, 0}, 0.3f, ball);
    Fly(shot, {10, 0});
    Steps(10);
    EXPECT_EQ(Journal(), (Lines{"board.Enter(shot)"}));

    Physics2D::IgnoreLayerCollision(ball, cells, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(ball, cells));
}

TEST_F(ContactTest, AnObjectMovedToAnotherLayerIsFilteredAgain) {
    const int falling = 20, flying = 21, board = 22;
    Physics2D::IgnoreLayerCollision(falling, board);
    GameObject* target = Circle("target", {0, 0}, 0.3f, board);
    target->AddComponent<ContactLog>("target");
    GameObject* ball = Circle("ball", {-0.1f, 0}, 0.3f, falling);
    Fly(ball, {0, 0});
    Steps(3);
    EXPECT_TRUE(Journal().empty());
    ball->setLayer(flying);  // still overlapping: the contact begins now
    Steps(3);
    EXPECT_EQ(Journal(), (Lines{"target.Enter(ball)"}));
    ball->setLayer(falling);
    Steps(1);
    ball->setLayer(flying);
    Steps(1);
    EXPECT_EQ(Journal(), (Lines{"target.Enter(ball)", "target.Enter(ball)"}));
}

TEST_F(ContactTest, StillShapesNeverTouch) {
    Circle("a", {0, 0}, 0.3f)->AddComponent<ContactLog>("a");
    Circle("b", {0.1f, 0}, 0.3f)->AddComponent<ContactLog>("b");
    Steps(5);
    EXPECT_TRUE(Journal().empty());
}

// While nothing moves, the world rests; what code placed meanwhile is met when balls fly again.
TEST_F(ContactTest, ShapesPlacedWhileNothingMovesAreMetWhenABallFliesAgain) {
    GameObject* moved = Circle("moved", {0, 5}, 0.3f);
    moved->AddComponent<ContactLog>("moved");
    GameObject* stopped = Circle("stopped", {-3, 0}, 0.3f);
    Rigidbody2D* rb = Fly(stopped, {1, 0});
    Steps(5);
    Destroy(*rb);  // the ball lands: no body moves from here on
    Steps(5);
    moved->transform().setPosition({0, 0, 0});  // by code, with the world at rest
    GameObject* made = Circle("made", {1, 0}, 0.3f);
    made->AddComponent<ContactLog>("made");
    Steps(5);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Names(Physics2D::LinecastAll({-5, 0}, {5, 0})), (Lines{"stopped", "moved", "made"}));

    GameObject* ball = Circle("ball", {-2, 0}, 0.1f);
    Fly(ball, {10, 0});
    Steps(25);
    EXPECT_EQ(Journal(), (Lines{"moved.Enter(ball)", "made.Enter(ball)"}));
}

// Destroys its own object at its first contact.
class SelfDestruct : public ContactLog {
public:
    using ContactLog::ContactLog;
    void OnTriggerEnter2D(Collider2D& other) override {
        ContactLog::OnTriggerEnter2D(other);
        Destroy(gameObject());
    }
};

TEST_F(ContactTest, AnObjectDestroyedInItsOwnCallbackGetsNoFurtherContacts) {
    GameObject* first = Circle("first", {0.5f, 0.4f}, 0.3f);
    GameObject* second = Circle("second", {0.9f, -0.4f}, 0.3f);
    first->AddComponent<ContactLog>("first");
    second->AddComponent<ContactLog>("second");
    GameObject* ball = Circle("ball", {0, 0}, 0.3f);
    ball->AddComponent<SelfDestruct>("ball");
    ball->AddComponent<ContactLog>("ball.after");  // on an object that is gone by then
    Ref<GameObject> alive(ball);
    Fly(ball, {50, 0});
    Steps(1);  // both begin in this step; the first one ends the ball
    EXPECT_EQ(Journal(), (Lines{"first.Enter(ball)", "ball.Enter(first)"}));
    EXPECT_FALSE(alive);
    Steps(3);
    EXPECT_EQ(Journal().size(), 2u);
}

TEST_F(ContactTest, ADisabledColliderTakesNoPartAndAReturningOneBeginsAgain) {
    GameObject* target = Circle("target", {0, 0}, 0.3f);
    target->AddComponent<ContactLog>("target");
    GameObject* ball = Circle("ball", {0.1f, 0}, 0.3f);
    Fly(ball, {0, 0});
    Steps(1);
    EXPECT_EQ(Journal(), (Lines{"target.Enter(ball)"}));
    target->GetComponent<Collider2D>()->setEnabled(false);
    Steps(2);
    target->GetComponent<Collider2D>()->setEnabled(true);
    Steps(1);
    EXPECT_EQ(Journal(), (Lines{"target.Enter(ball)", "target.Enter(ball)"}));
    target->SetActive(false);
    Steps(1);
    EXPECT_EQ(Journal().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
