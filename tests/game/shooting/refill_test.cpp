/*
 * Checks how the launcher refills: the waiting ball moves from the second slot into the catapult
 * and a new one is built behind it. Init fills the second slot, and entering GamePlaying starts a
 * refill that first waits for a physics step. A test therefore builds the board, then the slots,
 * sets the state, and runs frames before it looks at the result. The moves left decide how many
 * balls are built, so the parameterised tests vary them together with the game state. New balls
 * are counted through the camera they are parented to.
 */
#include <gtest/gtest.h>

#include "game/board/board_layers.h"
#include "game/board/game_controller.h"
#include "shooter_fixture.h"

namespace game {
namespace {

using testing::ShooterFixture;

class RefillTest : public ShooterFixture {};

TEST_F(RefillTest, InitListsTheLaunchersAndPutsTheFirstNextBallUnderTheCamera) {
    Board("1 1 1 5 5 0 0 0 0 0 0", 10);
    Slots();
    ASSERT_EQ(shooter->shoots.size(), 3u);
    // The list order is part of the contract: the catapult comes first, then the second slot, then
    // the first slot.
    EXPECT_TRUE(shooter->shoots[0] == catapultSlot);
    EXPECT_TRUE(shooter->shoots[1] == secondSlot);
    EXPECT_TRUE(shooter->shoots[2] == firstSlot);
    EXPECT_FALSE(Current());
    EXPECT_FALSE(Third());
    ASSERT_TRUE(Next());
    ExpectAt(Next(), kSecondAt);
    EXPECT_EQ(&Next()->transform().parent()->gameObject(), camera);
    EXPECT_EQ(Next()->gameObject().layer(), BoardLayers::NewBall);
    // Init builds a single ball. The catapult stays empty until play begins.
    EXPECT_EQ(LauncherBalls(), 1);
}

TEST_F(RefillTest, TheFirstRefillBringsTheNextBallIntoTheCatapultAsTheBallToFire) {
    Board("1 1 1 5 5 0 0 0 0 0 0", 10);
    Slots();
    // Holding a reference lets the test tell a ball that moved from a replacement built in its
    // place.
    engine::Ref<BallBase> waiting = Next();
    const int order = Order(waiting.get());
    SetState(GameState::GamePlaying);
    // Half a second covers both the wait for the physics step and the ball's travel to the
    // catapult.
    Seconds(0.5f);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(Current(), waiting.get());
    EXPECT_EQ(controller->shootball(), waiting.get());
    ExpectAt(Current(), kCatapultAt);
    // The ball's sorting order goes up by ten on its way into the catapult.
    EXPECT_EQ(Order(Current()), order + 10);
    // It arrived: newBallScriptes ran.
    EXPECT_TRUE(Current()->shootball());
    ASSERT_TRUE(Next());
    EXPECT_NE(Next(), Current());
    ExpectAt(Next(), kSecondAt);
    EXPECT_EQ(LauncherBalls(), 2);
}

// One row of expected results. With 2 moves and a waiting ball, that ball goes to the catapult and
// one is built behind it, so built is 1. With 1 move it still goes to the catapult, but nothing is
// built.
struct MovesCase {
    float moves;
    bool nextEmptied;  // the second slot lost its ball before the refill
    bool catapultHoldsOldNext;
    bool catapultFilled;
    bool secondFilled;
    int built;
};

class RefillByMovesTest : public ShooterFixture, public ::testing::WithParamInterface<MovesCase> {};

TEST_P(RefillByMovesTest, ShowsNoMoreBallsThanMovesLeft) {
    const MovesCase& c = GetParam();
    Board("1 1 1 5 5 0 0 0 0 0 0", c.moves);
    Slots();
    engine::Ref<BallBase> oldNext = Next();
    if (c.nextEmptied) {
        engine::Destroy(Next()->gameObject());
        // The slot is cleared as well as the ball destroyed, so the refill starts with no waiting
        // ball to move.
        secondSlot->setBusy(nullptr);
    }
    // Counted after the waiting ball may have been destroyed, so the difference below is exactly
    // what the refill built. With 2 moves and an emptied slot it goes from 0 to 2.
    const int before = LauncherBalls();
    SetState(GameState::GamePlaying);
    Seconds(0.5f);
    EXPECT_EQ(Current() != nullptr, c.catapultFilled);
    if (c.catapultHoldsOldNext) {
        EXPECT_EQ(Current(), oldNext.get());
    }
    EXPECT_EQ(Next() != nullptr, c.secondFilled);
    EXPECT_EQ(LauncherBalls() - before, c.built);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, RefillByMovesTest,
    ::testing::Values(MovesCase{2, false, true, true, true, 1},
                      MovesCase{1, false, true, true, false, 0},
                      MovesCase{0, false, true, true, false, 0},
                      // No next ball: the catapult builds its own while more than one move is left.
                      MovesCase{2, true, false, true, true, 2},
                      MovesCase{1, true, false, false, false, 0},
                      MovesCase{0, true, false, false, false, 0}));

// With moves left, the catapult fills on the first frame. With 0 moves one more frame passes, so
// the row has 2.
struct WaitCase {
    float moves;
    int frames;  // frames of exactly one physics step each before the catapult is filled
};

class RefillWaitTest : public ShooterFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RefillWaitTest, WaitsForAPhysicsStepAndWithNoMoveLeftForAFrameBefore) {
    const WaitCase& c = GetParam();
    Board("1 1 1 5 5 0 0 0 0 0 0", c.moves);
    Slots();
    SetState(GameState::GamePlaying);
    EXPECT_FALSE(Current()) << "nothing moves before the physics step";
    // Checks the frames before the last one, where the catapult must still be empty. For a
    // one-frame row the loop body does not run.
    for (int frame = 1; frame < c.frames; ++frame) {
        // A step of exactly the fixed time gives one physics step per frame, so frames can be
        // counted as physics steps.
        engine.Step(engine::Time::fixedDeltaTime());
        EXPECT_FALSE(Current()) << "frame " << frame;
    }
    engine.Step(engine::Time::fixedDeltaTime());
    EXPECT_TRUE(Current());
    // The coroutine ends in the same frame that fills the catapult.
    EXPECT_FALSE(shooter->IsCoroutineRunning("readyShoot"));
}

INSTANTIATE_TEST_SUITE_P(Moves, RefillWaitTest,
                         ::testing::Values(WaitCase{2, 1}, WaitCase{1, 1}, WaitCase{0, 2}));

TEST_F(RefillTest, EnteringPlayTwiceBeforeTheStepRefillsOnce) {
    Board("1 1 1 5 5 0 0 0 0 0 0", 10);
    Slots();
    engine::Ref<BallBase> oldNext = Next();
    SetState(GameState::GamePlaying);
    SetState(GameState::GamePlaying);
    Seconds(0.5f);
    // The old waiting ball in the catapult and two launcher balls in all show that the second
    // entry started no extra refill.
    EXPECT_EQ(Current(), oldNext.get());
    EXPECT_EQ(LauncherBalls(), 2);
    EXPECT_FALSE(shooter->IsCoroutineRunning("readyShoot"));
}

TEST_F(RefillTest, ARefillAfterAShotTakesTheNextBallAndBuildsAnother) {
    Playing();
    engine::Ref<BallBase> fired = Current();
    engine::Ref<BallBase> next = Next();
    // What a shot leaves: one move fewer, the fired ball gone from the queue.
    SetMoves(9);
    // Taking the fired ball out from under the camera also keeps it out of LauncherBalls, so the
    // final count of 2 covers the queue alone.
    fired->transform().SetParent(nullptr, true);
    // Leaving play first makes the next line a new entry into GamePlaying, which is what starts
    // the refill.
    SetState(GameState::BlockedGame);
    SetState(GameState::GamePlaying);
    Seconds(0.5f);
    EXPECT_EQ(Current(), next.get());
    EXPECT_EQ(controller->shootball(), next.get());
    ExpectAt(Current(), kCatapultAt);
    ASSERT_TRUE(Next());
    EXPECT_NE(Next(), next.get());
    EXPECT_EQ(LauncherBalls(), 2);
}

struct SecondCase {
    GameState state;
    float moves;
    bool filled;
};

class SecondSlotStateTest : public ShooterFixture,
                            public ::testing::WithParamInterface<SecondCase> {};

// The threshold depends on the state. In GamePlaying one of the remaining moves belongs to the
// catapult, so 2 moves fill the slot and 1 does not. In GameWinProccess 1 move is enough, and in
// BlockedGame even 5 are not.
TEST_P(SecondSlotStateTest, BuildsANextBallOnlyInStatesWhereOneCanStillBeThrown) {
    const SecondCase& c = GetParam();
    Board("1 1 1 5 5 0 0 0 0 0 0", c.moves);
    Slots();
    SetState(c.state);
    // Called with no frame after the state change, so the shooter's own refill is still waiting
    // for its physics step. Init had filled the slot, so the unfilled rows need it to end up
    // empty.
    secondSlot->readyShoot();
    EXPECT_EQ(Next() != nullptr, c.filled);
}

INSTANTIATE_TEST_SUITE_P(States, SecondSlotStateTest,
                         ::testing::Values(SecondCase{GameState::GamePlaying, 2, true},
                                           SecondCase{GameState::GamePlaying, 1, false},
                                           SecondCase{GameState::WaitForTarget, 2, true},
                                           SecondCase{GameState::GameWinProccess, 1, true},
                                           SecondCase{GameState::GameWinProccess, 0, false},
                                           SecondCase{GameState::GamePlayBanner, 1, true},
                                           SecondCase{GameState::BlockedGame, 5, false},
                                           SecondCase{GameState::OutOfMoves, 5, false}));

TEST_F(RefillTest, AColourGoneFromTheBoardIsReplacedWhenTheBallArrives) {
    // Only bears on the board: whatever colour the level dictionary gave, the arriving ball is a
    // bear once it stands in the catapult.
    Board("1 1 1 0 0 0 0 0 0 0 0", 10);
    // A dictionary with one entry makes the colour of every new ball certain. It must be set
    // before the slots, because Init already builds the first ball from it.
    MapManager::Instance()->mapData->colorsDict = {{0, ItemColor::FROG}};
    Slots();
    ASSERT_EQ(ColorOf(Next()), ItemColor::FROG);
    SetState(GameState::GamePlaying);
    Seconds(0.5f);
    EXPECT_EQ(ColorOf(Current()), ItemColor::BEAR);
    EXPECT_EQ(ColorOf(Next()), ItemColor::FROG) << "the waiting ball keeps its colour";
}

}  // namespace
}  // namespace game
