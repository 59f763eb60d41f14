/*
 * Plays turns on small named boards and checks which balls are cleared, which drop, what they
 * score and when the turn closes. Shot() blocks the game; a landing, or a direct call to
 * DestroyBall, then clears matches, drops balls that are no longer held and returns the state to
 * GamePlaying after a wait. Expected scores are multiples of Kind(n).score, so they follow the
 * content data. References to balls are taken before they are cleared, since the cells no longer
 * lead to them afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/board/square_data.h"
#include "game/shooting/power_manager.h"
#include "shot_fixture.h"

namespace game {
namespace {

using testing::ShotFixture;

class MatchingTest : public ShotFixture {};

TEST_F(MatchingTest, ALandingNextToTwoOfItsColourClearsThreeOneByOne) {
    BuildBoard("landing");
    engine::Ref<BallBase> first = BallAt(0, 0);
    engine::Ref<BallBase> second = BallAt(0, 1);
    Shot();
    engine::Ref<BallBase> ball = FireUp(CellAt(1, 0).x);
    std::vector<engine::Ref<BallBase>> balls{ball, first, second};
    // -1 marks a ball not yet seen gone; the ASSERT_GE below turns a ball that survives into a
    // failure.
    std::vector<double> gone(3, -1);
    for (int i = 0; i < 60; ++i) {
        engine.Run(1, kFrame);
        for (size_t k = 0; k < balls.size(); ++k)
            if (!balls[k] && gone[k] < 0) gone[k] = engine::Time::timeAsDouble();
    }
    for (double t : gone) ASSERT_GE(t, 0);
    // Sorted because only the spacing is checked, not which ball goes first.
    std::sort(gone.begin(), gone.end());
    // Removal is noticed only at frame ends, so each 0.05 s gap gets a tolerance of 0.02 s.
    EXPECT_NEAR(gone[1] - gone[0], 0.05, 0.02);
    EXPECT_NEAR(gone[2] - gone[1], 0.05, 0.02);
    EXPECT_EQ(Score(), 3 * Kind(1).score);
    EXPECT_TRUE(BallAt(0, 2));
    EXPECT_EQ(grid->GetSquare(1, 0)->Busy(), nullptr);
}

TEST_F(MatchingTest, ALandingNextToOneOfItsColourClearsNothingAndTheTurnEndsAfterTheWait) {
    BuildBoard("landing");
    Shot();
    engine::Ref<BallBase> ball = FireUp(CellAt(1, 2).x);
    while (ball && ball->shootball() && engine::Time::timeAsDouble() < 1) engine.Run(1, kFrame);
    ASSERT_TRUE(ball && !ball->shootball());
    const double landed = engine::Time::timeAsDouble();
    // The limit of 2 s makes a turn that never ends fail the test instead of hanging it.
    while (State() == GameState::BlockedGame && engine::Time::timeAsDouble() < landed + 2)
        engine.Run(1, kFrame);
    EXPECT_EQ(State(), GameState::GamePlaying);
    EXPECT_GE(engine::Time::timeAsDouble() - landed, 0.6);
    EXPECT_LT(engine::Time::timeAsDouble() - landed, 0.75);
    EXPECT_TRUE(ball);
    EXPECT_TRUE(BallAt(0, 3));
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(controller->ComboCount(), 0);
}

TEST_F(MatchingTest, AClusterCutFromRowZeroDropsAndScoresWhenItLeaves) {
    BuildBoard("cut");
    engine::Ref<BallBase> frog = BallAt(1, 0);
    Shot();
    FireUp(CellAt(1, 1).x);
    Seconds(1.2f);
    ASSERT_TRUE(frog);
    EXPECT_TRUE(frog->falling);
    // At this point the frog is falling but unscored; its points arrive only when it has left, as
    // the last check shows.
    EXPECT_EQ(Score(), 3 * Kind(1).score);
    Seconds(2);
    EXPECT_FALSE(frog);
    EXPECT_EQ(Score(), 3 * Kind(1).score + Kind(5).score);
}

TEST_F(MatchingTest, TheSixthBallOfATurnScoresFourTimes) {
    BuildBoard("five");
    Shot();
    FireUp(CellAt(1, 0).x);
    Seconds(0.7f);
    // Five balls count once and the sixth four times, nine times the ball's score in total.
    EXPECT_EQ(Score(), 5 * Kind(1).score + 4 * Kind(1).score);
    // Read while the turn is still open, because its end puts the multiplier back to 1.
    EXPECT_EQ(controller->doubleScore, 4);
    Seconds(0.5f);
    EXPECT_EQ(State(), GameState::GamePlaying);
    EXPECT_EQ(controller->ComboCount(), 0);
    EXPECT_EQ(controller->doubleScore, 1);
}

TEST_F(MatchingTest, OnARoundLevelABallTouchingNothingDrops) {
    BuildBoard("round_lone");
    engine::Ref<BallBase> lone = BallAt(0, 0);
    engine::Ref<BallBase> held = BallAt(2, 4);
    Shot();
    // An empty list clears nothing but still runs the search for unheld balls and ends the turn.
    // Being in row 0 does not hold a ball on this round level.
    controller->DestroyBall({});
    Seconds(0.7f);
    ASSERT_TRUE(lone && held);
    EXPECT_TRUE(lone->falling);
    EXPECT_FALSE(held->falling);
    EXPECT_EQ(State(), GameState::GamePlaying);
}

TEST_F(MatchingTest, AClusterHeldByRowZeroStays) {
    BuildBoard("landing");
    Shot();
    // The same empty call on an ordinary board, where row 0 does hold its balls.
    controller->DestroyBall({});
    Seconds(0.7f);
    for (int col = 0; col < 5; ++col) EXPECT_FALSE(BallAt(0, col)->falling) << col;
}

enum class Carried { Power, ColourBall, Dart };

class TopBorderTest : public MatchingTest, public ::testing::WithParamInterface<Carried> {};

// Nothing was hit, so there is nothing to centre the effect on: the ball is spent, the turn
// ends and the next shot plays as usual.
TEST_P(TopBorderTest, ABoostedBallStoppingAtTheTopBorderIsSpentAndTheTurnEnds) {
    BuildBoard("landing");
    TopBorder();
    Shot();
    engine::Ref<BallBase> ball = FireUp(CellAt(0, 7).x);
    // The boost is set after firing but before any frame runs, so the ball already carries it at
    // its first contact.
    switch (GetParam()) {
        case Carried::Power:
            // The power is set on the shared manager as well as on the ball, so the later check
            // for NONE proves that spending the ball resets the manager.
            PowerManager::Instance()->powerups = Powerups::FIRE;
            ball->setPowerUp(Powerups::FIRE);
            break;
        case Carried::ColourBall:
            ball->setBoost(BoostType::ColorBallBoost);
            break;
        case Carried::Dart:
            ball->setBoost(BoostType::DartBoost);
            break;
    }
    Seconds(1.2f);
    EXPECT_FALSE(ball);
    EXPECT_EQ(grid->GetSquare(0, 7)->Busy(), nullptr);
    EXPECT_EQ(State(), GameState::GamePlaying);
    EXPECT_EQ(PowerManager::Instance()->powerups, Powerups::NONE);

    // A second, plain shot shows that nothing of the spent boost lingers to disturb a normal
    // landing.
    Shot();
    engine::Ref<BallBase> next = FireUp(CellAt(1, 2).x);
    Seconds(1.2f);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->squareData(), grid->GetSquare(1, 2));
    EXPECT_EQ(State(), GameState::GamePlaying);
}

INSTANTIATE_TEST_SUITE_P(Carried, TopBorderTest,
                         ::testing::Values(Carried::Power, Carried::ColourBall, Carried::Dart));

TEST_F(MatchingTest, AColourBallJoinsTheColourItHits) {
    BuildBoard("landing");
    Shot();
    // A frog fired at the lone bear (0, 3) with the rainbow clears both.
    engine::Ref<BallBase> ball = FireUp(CellAt(1, 3).x - 0.2f, 5);
    // The aim is 0.2 left of cell (1, 3), which hangs between (0, 3) and (0, 4), so the bear is
    // hit first. Two balls are enough here, whereas a plain ball next to one of its colour clears
    // nothing.
    ball->setBoost(BoostType::ColorBallBoost);
    engine::Ref<BallBase> bear = BallAt(0, 3);
    engine::Ref<BallBase> frog = BallAt(0, 4);
    Seconds(1);
    EXPECT_FALSE(ball);
    EXPECT_FALSE(bear);
    // The frog on the board shares the fired ball's original kind and stays, so the ball took the
    // colour it hit.
    EXPECT_TRUE(frog);
}

}  // namespace
}  // namespace game
