/*
 * Fires balls at set velocities and follows them until they reflect, settle in a cell, drop out of
 * play or are removed. A test lays out a named board, usually opens a turn with Shot(), fires,
 * steps the engine and then reads the ball, its cell and the turn state. Shot() matters because
 * contacts made while the state is GamePlaying are ignored. Balls are held in engine::Ref, which
 * turns false once the object is destroyed, so ASSERT_TRUE(ball) means still alive and
 * EXPECT_FALSE(ball) means gone.
 */
#include <gtest/gtest.h>

#include "game/board/square_data.h"
#include "game/shooting/power_manager.h"
#include "shot_fixture.h"

namespace game {
namespace {

using testing::ShotFixture;

class FlightTest : public ShotFixture {};

// The sign of speed points at the wall. The line lies inside the wall object: with the wall at 4
// and the line at 3.2, a ball starting at 3.1 has 0.1 left to travel.
struct WallCase {
    const char* wall;
    float wallX;
    float startX;
    float speed;
    float lineX;
};

// Uses WithParamInterface and not TestWithParam because the fixture already brings in the test
// base class.
class WallTest : public FlightTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, ABallReachingTheWallLineIsPutOnItAndSentBack) {
    const WallCase c = GetParam();
    BuildCells("landing");
    engine::CreateGameObject(c.wall)->transform().setPosition({c.wallX, 0, 0});
    Shot();
    engine::Ref<BallBase> ball = Fire({c.startX, 0, 0}, {c.speed, 0});
    // At 15 units a second the 0.1 up to the line takes under 7 ms, so the ball crosses early and
    // spends the remaining time flying back.
    engine.Run(3, kFrame);
    ASSERT_TRUE(ball);
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    EXPECT_FLOAT_EQ(body->velocity.x, -c.speed);
    EXPECT_FLOAT_EQ(body->velocity.y, 0);
    // Back inside the line since the reflection.
    EXPECT_GT((ball->transform().position().x - c.lineX) * -c.speed, 0);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallTest,
                         ::testing::Values(WallCase{"BorderLeft", -4, -3.1f, -15, -3.2f},
                                           WallCase{"BorderRight", 4, 3.1f, 15, 3.2f}));

TEST_F(FlightTest, TheReflectionPutsTheBallExactlyOnTheLeftLine) {
    BuildCells("landing");
    engine::CreateGameObject("BorderLeft")->transform().setPosition({-4, 0, 0});
    engine::Ref<BallBase> ball = Fire({-3.5f, 0, 0}, {-15, 0});
    // Called directly with no frame run, so the position can be compared exactly. The ball starts
    // 0.3 beyond the line, at -3.5, and must be moved onto -3.2 as its velocity flips from -15 to
    // 15.
    ball->switchVelocity(-3.2f);
    EXPECT_FLOAT_EQ(ball->transform().position().x, -3.2f);
    EXPECT_FLOAT_EQ(ball->GetComponent<engine::Rigidbody2D>()->velocity.x, 15);
}

TEST_F(FlightTest, ABallStopsAtItsFirstContactAndSnapsIntoTheCellBelow) {
    BuildBoard("landing");
    Shot();
    // Row 1 is shifted, so cell (1, 2) hangs between (0, 2) and (0, 3), which is why (0, 3) must
    // list the ball as a neighbour below.
    engine::Ref<BallBase> ball = FireUp(CellAt(1, 2).x);
    Seconds(0.4f);
    ASSERT_TRUE(ball);
    EXPECT_FALSE(ball->shootball());
    // The link has to hold both ways. If only the ball knew its cell, the cell would still look
    // free to the next shot.
    EXPECT_EQ(ball->squareData(), grid->GetSquare(1, 2));
    EXPECT_EQ(grid->GetSquare(1, 2)->Busy(), ball.get());
    EXPECT_EQ(ball->gameObject().layer(), BoardLayers::Ball);
    EXPECT_FALSE(ball->enabled());
    // A settled ball has no rigidbody, so physics no longer moves it.
    EXPECT_EQ(ball->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(ball->transform().parent(), &ballParent->transform());
    EXPECT_NEAR(ball->transform().position().x, CellAt(1, 2).x, 1e-4);
    EXPECT_NEAR(ball->transform().position().y, CellAt(1, 2).y, 1e-4);
    // Its neighbours know it.
    const auto& near = BallAt(0, 3)->nearBalls();
    EXPECT_TRUE(std::find(near.begin(), near.end(), ball) != near.end());
}

TEST_F(FlightTest, ContactsOutsideAShotDoNothing) {
    BuildBoard("landing");
    // Sets the state by hand where the landing test calls Shot(). Board and column are the same,
    // so the turn state is what makes the difference.
    GameEvent::Instance()->setGameStatus(GameState::GamePlaying);
    engine::Ref<BallBase> ball = FireUp(CellAt(1, 2).x);
    Seconds(0.3f);
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->shootball());
    EXPECT_FLOAT_EQ(ball->GetComponent<engine::Rigidbody2D>()->velocity.y, kSpeed);
    EXPECT_EQ(ball->squareData(), nullptr);
    EXPECT_EQ(grid->GetSquare(1, 2)->Busy(), nullptr);
}

TEST_F(FlightTest, BallsOfOneShotPassThroughEachOther) {
    BuildBoard("landing");
    Shot();
    // The two start 0.5 apart and close at 6 units a second, so their centres meet after about
    // 0.083 s.
    engine::Ref<BallBase> up = Fire({0, 0, 0}, {0, 3});
    engine::Ref<BallBase> down = Fire({0, 0.5f, 0}, {0, -3});
    engine.Run(6, kFrame);
    ASSERT_TRUE(up && down);
    EXPECT_TRUE(up->shootball());
    EXPECT_TRUE(down->shootball());
}

TEST_F(FlightTest, ABallAtTheTopBorderSnapsIntoRowZero) {
    BuildBoard("landing");
    TopBorder();
    Shot();
    // Fired 0.05 off the column's centre, so the snap has to find the cell near the stopping point
    // without an exact match.
    engine::Ref<BallBase> ball = FireUp(CellAt(0, 7).x + 0.05f);
    Seconds(0.5f);
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->squareData(), grid->GetSquare(0, 7));
    EXPECT_FALSE(ball->falling);
}

TEST_F(FlightTest, ABallWithNoFreeCellWithinReachDropsLeavesAndScores) {
    BuildBoard("landing");
    TopBorder();
    Shot();
    // Beyond the grid's last column: no cell box within 0.3 of where it stops.
    engine::Ref<BallBase> ball = FireUp(CellAt(0, 10).x + 1.5f);
    Seconds(0.4f);
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->falling);
    EXPECT_EQ(ball->squareData(), nullptr);
    EXPECT_EQ(ball->gameObject().layer(), BoardLayers::Falling);
    EXPECT_EQ(ball->gameObject().tag(), "Destroy");
    Seconds(2.5f);
    EXPECT_FALSE(ball);
    // The log entry is found by its text, so this string must change together with the message.
    EXPECT_EQ(Count(engine::LogLevel::Info, "掉落下来了"), 1);
    EXPECT_EQ(Score(), Kind(1).score);
    EXPECT_EQ(State(), GameState::GamePlaying);
}

// A layer table without the cells' layer is a content fault: the search for a cell asks for
// no layer at all (not a shifted one), finds nothing, and the ball drops.
TEST_F(FlightTest, WithoutAMeshLayerTheMaskIsEmptyAndTheBallFalls) {
    BuildBoard("landing");
    TopBorder();
    // The index is kept because Mesh() returns -1 once the name is cleared, and the name could not
    // be put back without it.
    const int mesh = BoardLayers::Mesh();
    ASSERT_GE(mesh, 0);
    EXPECT_EQ(BoardLayers::MeshMask(), engine::Layers::Mask(mesh));
    engine::Layers::SetName(mesh, "");
    EXPECT_EQ(BoardLayers::Mesh(), -1);
    // Shifting by -1 is undefined in C++, so a missing layer must give 0 before any shift is made.
    EXPECT_EQ(BoardLayers::MeshMask(), 0u);

    Shot();
    engine::Ref<BallBase> ball = FireUp(CellAt(1, 2).x);
    Seconds(0.4f);
    // Restored before the assertions: a failing ASSERT returns at once and would leave the layer
    // without its name.
    engine::Layers::SetName(mesh, "Mesh");
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->falling);
    EXPECT_EQ(ball->squareData(), nullptr);
    EXPECT_EQ(grid->GetSquare(1, 2)->Busy(), nullptr);
}

// A stray box on the cells' layer is a content fault: it removes the landing ball, and the
// turn must still end.
TEST_F(FlightTest, AMeshShapeWithoutACellRemovesTheBallAndTheTurnStillEnds) {
    BuildBoard("landing");
    auto* stray = engine::CreateGameObject("stray");
    stray->setLayer(BoardLayers::Mesh());
    // The box spans 0.05 to 0.25 above the centre of the cell the ball is heading for.
    stray->transform().setPosition(CellAt(1, 2) + engine::Vector3{0, 0.15f, 0});
    stray->AddComponent<engine::BoxCollider2D>()->size = {0.2f, 0.2f};
    Shot();
    engine::Ref<BallBase> ball = FireUp(CellAt(1, 2).x);
    Seconds(1.2f);
    EXPECT_FALSE(ball);
    EXPECT_EQ(grid->GetSquare(1, 2)->Busy(), nullptr);
    EXPECT_EQ(Count(engine::LogLevel::Error, "is on the Mesh layer but is no cell"), 1);
    EXPECT_EQ(State(), GameState::GamePlaying);
}

TEST_F(FlightTest, TheCellBoxesGoOffHalfASecondAfterTheLanding) {
    BuildBoard("landing");
    Shot();
    FireUp(CellAt(1, 2).x);
    Seconds(0.35f);
    // Cell (2, 3) touches the landing cell (1, 2) from below, so its box is among those near the
    // landing.
    auto* box = grid->GetSquare(2, 3)->boxCollider.get();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->enabled());
    Seconds(0.6f);
    EXPECT_FALSE(box->enabled());
}

TEST_F(FlightTest, TheRippleMovesTheNeighboursAndPutsThemBack) {
    BuildBoard("landing");
    const engine::Vector3 rest = BallAt(0, 3)->transform().localPosition();
    Shot();
    FireUp(CellAt(1, 2).x);
    float furthest = 0;
    // The movement is brief, so the position is sampled after every frame and the largest distance
    // kept; a single reading could miss the peak.
    for (int i = 0; i < 30; ++i) {
        engine.Run(1, kFrame);
        const engine::Vector3 now = BallAt(0, 3)->transform().localPosition();
        furthest = std::max(furthest, engine::Vector2::Distance({now.x, now.y}, {rest.x, rest.y}));
    }
    EXPECT_GT(furthest, 0.1f);
    EXPECT_LT(furthest, 0.25f);
    Seconds(0.5f);
    const engine::Vector3 back = BallAt(0, 3)->transform().localPosition();
    // The ball must return to its rest position itself, as any remainder would add up over
    // repeated ripples.
    EXPECT_FLOAT_EQ(back.x, rest.x);
    EXPECT_FLOAT_EQ(back.y, rest.y);
    EXPECT_FALSE(BallAt(0, 3)->animStarted);
}

}  // namespace
}  // namespace game
