/*
 * Arms boosts, hands out powers and swaps colours on a launcher holding queued balls, then checks
 * which ball each change ends up on. A shot is played by hand: the current ball is detached, the
 * move count lowered and the state set to BlockedGame; going back to GamePlaying starts the
 * refill, which needs engine frames to finish. A boost can be armed through BoostManager, which
 * also keeps its flags, or handed straight to the shooter, and several cases rest on that
 * difference. Whether OnThrew is invoked decides if an armed boost survives the shot.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/board/color_manager.h"
#include "game/shooting/boost_manager.h"
#include "game/shooting/power_manager.h"
#include "shooter_fixture.h"

namespace game {
namespace {

using testing::ShooterFixture;

class ShooterBoostTest : public ShooterFixture {
protected:
    /// What a throw leaves for the next refill: one move fewer, the fired ball out of the queue,
    /// the armed boosts spent.
    void Throw() {
        // Detaching empties the catapult, so the refill has a place to move the next ball into.
        Current()->transform().SetParent(nullptr, true);
        // Counted down from the present amount, so repeated throws in one test keep lowering it.
        SetMoves(MapManager::Instance()->LimitAmount() - 1);
        SetState(GameState::BlockedGame);
        // This event is what spends the armed boosts; tests that need a boost to outlive the shot
        // leave it out.
        GameController::OnThrew.Invoke();
    }
    static void Arm(BoostType boost) { BoostManager::Instance()->excuteBoost(boost); }
    void Refill() {
        SetState(GameState::GamePlaying);
        // The balls travel to their slots over several frames, so positions are meaningful only
        // after this wait.
        Seconds(0.5f);
    }
};

TEST_F(ShooterBoostTest, ExtraSwitchBallsShowAThirdBallAtOnce) {
    Playing();
    const int before = LauncherBalls();
    Arm(BoostType::ExtraSwitchBallsBoost);
    EXPECT_TRUE(firstSlot->isextraBooster);
    ASSERT_TRUE(Third());
    ExpectAt(Third(), kFirstAt);
    EXPECT_EQ(Order(Third()), 2);
    EXPECT_EQ(LauncherBalls(), before + 1);
    EXPECT_TRUE(BoostManager::Instance()->boostCallBack);
}

TEST_F(ShooterBoostTest, OnceSpentTheThirdBallMovesOnAndNoNewOneIsBuilt) {
    Playing();
    Arm(BoostType::ExtraSwitchBallsBoost);
    // Both balls are held before the throw because Next() and Third() name different balls after
    // the refill.
    engine::Ref<BallBase> next = Next();
    engine::Ref<BallBase> third = Third();
    Throw();  // spends the boost
    EXPECT_FALSE(firstSlot->isextraBooster);
    Refill();
    EXPECT_EQ(Current(), next.get());
    EXPECT_EQ(Next(), third.get());
    ExpectAt(third.get(), kSecondAt);
    // Moving up one slot also lowers the drawing order, from 2 as the third ball to 1 as the
    // second.
    EXPECT_EQ(Order(third.get()), 1);
    EXPECT_FALSE(Third());
    // Three balls less the fired one leave two, and none is added once the flag is down.
    EXPECT_EQ(LauncherBalls(), 2);
}

TEST_F(ShooterBoostTest, WhileTheBoostLastsARefillBuildsANewThirdBall) {
    Playing();
    Arm(BoostType::ExtraSwitchBallsBoost);
    engine::Ref<BallBase> third = Third();
    Throw();
    // Throw() has just cleared the flag, and its value at the refill decides whether another ball
    // is built: 3 - 1 + 1 = 3.
    firstSlot->isextraBooster = true;  // as if the boost were armed again before the refill
    Refill();
    EXPECT_EQ(Next(), third.get());
    ASSERT_TRUE(Third());
    EXPECT_NE(Third(), third.get());
    ExpectAt(Third(), kFirstAt);
    EXPECT_EQ(LauncherBalls(), 3);
}

TEST_F(ShooterBoostTest, AThirdBallThatMovedOnIsNotPulledBackOutOfTheCatapult) {
    // Two moves: the boost's third ball moves on, and no new one may be shown.
    Playing("1 1 1 5 5 0 0 0 0 0 0", 3);
    Arm(BoostType::ExtraSwitchBallsBoost);
    engine::Ref<BallBase> third = Third();
    // The shot is written out here because Throw() would invoke OnThrew and spend the boost.
    Current()->transform().SetParent(nullptr, true);
    // Two moves are covered by the catapult and the second slot, so even with the boost on there
    // is no third ball.
    SetMoves(2);
    SetState(GameState::BlockedGame);
    Refill();  // the boost is still on: its ball moves on to the second slot
    ASSERT_EQ(Next(), third.get());
    EXPECT_FALSE(Third());
    // This leaves one move: the former third ball is now the last one, and the second slot stays
    // empty behind it.
    Throw();
    Refill();
    EXPECT_EQ(Current(), third.get());
    ExpectAt(third.get(), kCatapultAt);
    EXPECT_FALSE(Next());
}

struct BallBoostCase {
    BoostType boost;
    bool colorBoost;
    bool dartBoost;
};

class BallBoostTest : public ShooterFixture, public ::testing::WithParamInterface<BallBoostCase> {};

TEST_P(BallBoostTest, GoesToTheCurrentBallOnly) {
    const BallBoostCase& c = GetParam();
    Playing();
    shooter->executBoost(c.boost);
    // Holds for TEMP as well: the ball has its data even when neither flag is set.
    ASSERT_TRUE(Current()->ballData);
    EXPECT_EQ(Current()->ballData->colorBoost, c.colorBoost);
    EXPECT_EQ(Current()->ballData->dartBoost, c.dartBoost);
    EXPECT_FALSE(Next()->ballData->colorBoost || Next()->ballData->dartBoost);
    EXPECT_FALSE(Third());
}

INSTANTIATE_TEST_SUITE_P(Boosts, BallBoostTest,
                         ::testing::Values(BallBoostCase{BoostType::ColorBallBoost, true, false},
                                           BallBoostCase{BoostType::DartBoost, false, true},
                                           BallBoostCase{BoostType::TEMP, false, false}));

TEST_F(ShooterBoostTest, TheAimEffectFollowsTheFlagWhenArmed) {
    Playing();
    // The manager's flag is still down, so handing the boost to the shooter shows nothing.
    shooter->executBoost(BoostType::AimBoost);
    EXPECT_FALSE(effect->activeSelf());
    // The manager raises its flag after handing the boost over: the effect waits for a ball.
    Arm(BoostType::AimBoost);
    EXPECT_TRUE(BoostManager::Instance()->AimBoost());
    EXPECT_FALSE(effect->activeSelf());
    // The same call as the first one now shows the effect, since the flag has been raised in
    // between.
    shooter->executBoost(BoostType::AimBoost);
    EXPECT_TRUE(effect->activeSelf());
}

TEST_F(ShooterBoostTest, TheAimEffectHidesOnARefillAndShowsAsTheBallArrivesWhileArmed) {
    Playing();
    Arm(BoostType::AimBoost);
    // Arming alone leaves the effect hidden, so it is switched on by hand; otherwise the check
    // during travel would pass without the refill hiding anything.
    catapultSlot->enbleAimBoost(true);
    // Not thrown through the controller: the boost stays armed for the next ball.
    Current()->transform().SetParent(nullptr, true);
    SetMoves(MapManager::Instance()->LimitAmount() - 1);
    SetState(GameState::BlockedGame);
    SetState(GameState::GamePlaying);
    Seconds(0.1f);
    EXPECT_FALSE(effect->activeSelf()) << "hidden while the ball travels";
    // Together with the 0.1 s above this makes the half second a refill is given to finish.
    Seconds(0.4f);
    EXPECT_TRUE(effect->activeSelf());
    Throw();  // spends it
    Refill();
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(ShooterBoostTest, AnArrivalIsNotHeardByADisabledCatapult) {
    Playing();
    catapultSlot->setEnabled(false);
    // The flag is up before the first arrival, so only the disabled catapult can keep the effect
    // hidden.
    Arm(BoostType::AimBoost);
    BallBase::ArrivedInCatapult.Invoke(*Current());
    EXPECT_FALSE(effect->activeSelf());
    catapultSlot->setEnabled(true);
    BallBase::ArrivedInCatapult.Invoke(*Current());
    EXPECT_TRUE(effect->activeSelf());
}

class ShooterPowerTest : public ShooterFixture {};

TEST_F(ShooterPowerTest, APowerFromTheMeterReachesTheCurrentBallWithItsMarker) {
    Playing();
    PowerGivenToCurrentBall.Invoke(Powerups::FIRE);
    EXPECT_EQ(Current()->power(), Powerups::FIRE);
    EXPECT_TRUE(Current()->transform().Find("item_fire(Clone)"));
    EXPECT_EQ(Next()->power(), Powerups::NONE);
}

TEST_F(ShooterPowerTest, ADisabledShooterHearsNoPower) {
    Playing();
    shooter->setEnabled(false);
    PowerGivenToCurrentBall.Invoke(Powerups::TRIPLE);
    EXPECT_EQ(Current()->power(), Powerups::NONE);
    shooter->setEnabled(true);
    // Repeating the same event after enabling shows that the earlier silence came from the
    // disabled shooter and not from the event.
    PowerGivenToCurrentBall.Invoke(Powerups::TRIPLE);
    EXPECT_EQ(Current()->power(), Powerups::TRIPLE);
}

TEST_F(ShooterPowerTest, WithAnEmptyCatapultAPowerGoesNowhere) {
    Board("1 1 1 5 5 0 0 0 0 0 0", 10);
    Slots();
    shooter->SetPower(Powerups::GROW);
    // The second slot does hold a ball here, and it must not receive the power in place of the
    // missing current one.
    EXPECT_EQ(Next()->power(), Powerups::NONE);
}

struct ColourCase {
    const char* name;
    const char* row0;
    ItemColor current;
    ItemColor expected;  // Unbreakable: any colour on the board
};

class CurrentColourTest : public ShooterFixture,
                          public ::testing::WithParamInterface<ColourCase> {};

TEST_P(CurrentColourTest, StaysAmongTheBoardsColours) {
    const ColourCase& c = GetParam();
    Playing(c.row0);
    // Forced after Playing() has filled the slots, so the case starts from a known colour whatever
    // the launcher chose.
    Current()->GetComponent<ColorManager>()->SetColor(c.current);
    ASSERT_EQ(ColorOf(Current()), c.current);
    const ItemColor nextColour = ColorOf(Next());
    shooter->SetColorsForNewBall();
    // The replacement may be either colour present in the row, so the check accepts both instead
    // of one fixed result.
    if (c.expected == ItemColor::Unbreakable) {
        const ItemColor now = ColorOf(Current());
        EXPECT_TRUE(now == ItemColor::BEAR || now == ItemColor::FROG) << ToString(now);
    } else {
        EXPECT_EQ(ColorOf(Current()), c.expected);
    }
    EXPECT_EQ(ColorOf(Next()), nextColour);
}

// The first and third cases both start from CAT, so the board alone decides between replacing and
// keeping the colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentColourTest,
    ::testing::Values(ColourCase{"VanishedColourIsReplaced", "1 1 1 5 5 0 0 0 0 0 0",
                                 ItemColor::CAT, ItemColor::Unbreakable},
                      ColourCase{"ColourStillOnTheBoardStays", "1 1 1 5 5 0 0 0 0 0 0",
                                 ItemColor::FROG, ItemColor::FROG},
                      // Stones only: no ordinary ball to take a colour from.
                      ColourCase{"NoOrdinaryBallKeepsTheColour", "18 18 0 0 0 0 0 0 0 0 0",
                                 ItemColor::CAT, ItemColor::CAT}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
