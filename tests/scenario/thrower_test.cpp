// The thrower beside the catapult on the real game scene: it swings at every shot fired by a
// real touch, jumps at a win, slumps when the moves run out, and stops listening when disabled.

#include <cmath>

#include "game/shooting/mather_anim.h"
#include "game/shooting/power_manager.h"
#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

constexpr int kLevel = 1;
// A pose differs visibly from idle by more than this many degrees of the throwing arm.
constexpr float kSwingDegrees = 20;

using engine::Vector2;

class Thrower : public ScenarioFixture {
protected:
    void SetUp() override {
        PowerManager::Instance()->powerups = Powerups::NONE;
        Open(kLevel);
        engine::GameObject* thrower = engine::FindByName("thrower");
        ASSERT_TRUE(thrower);
        anim = thrower->GetComponent<engine::Animator>();
        mather = thrower->GetComponent<MatherAnim>();
        figure = thrower->transform().Find("figure");
        arm = thrower->transform().Find("figure/arm_right");
        ASSERT_TRUE(anim && mather && figure && arm);
        ASSERT_TRUE(Loaded());
    }

    // Presses in the aiming band above the catapult, holds a frame, and lifts there.
    void Tap() { ScenarioFixture::Tap({0.3f, -1}); }
    // The largest turn of the throwing arm away from `rest` over the next `seconds`.
    float LargestSwing(float rest, float seconds) {
        float largest = 0;
        StepUntil(
            [&] {
                largest = std::max(largest, std::fabs(arm->localEulerZ() - rest));
                return false;
            },
            seconds);
        return largest;
    }

    engine::Ref<engine::Animator> anim;
    engine::Ref<MatherAnim> mather;
    engine::Ref<engine::Transform> figure;
    engine::Ref<engine::Transform> arm;
};

TEST_F(Thrower, EveryShotThrowsAndTheArmSwingsThenTheFigureRestsAgain) {
    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE(shot);
        ASSERT_TRUE(anim->IsInState("Idle"));
        const float rest = arm->localEulerZ();
        EXPECT_LT(std::fabs(rest), 6) << "idle: the arm only sways";
        Tap();
        ASSERT_EQ(State(), GameState::BlockedGame) << "the tap fired";
        EXPECT_TRUE(anim->IsInState("Throw"));
        EXPECT_GT(LargestSwing(rest, 0.3f), kSwingDegrees);
        ASSERT_TRUE(PlayTurn());
        ASSERT_TRUE(StepUntil([this] { return anim->IsInState("Idle"); }, 1));
        ASSERT_TRUE(Loaded());
    }
}

TEST_F(Thrower, OutOfMovesSlumpsPlayAgainRestsAndAWinJumps) {
    SetState(GameState::OutOfMoves);
    engine.Step(kFrame);
    EXPECT_TRUE(anim->IsInState("Lose"));
    EXPECT_FALSE(anim->GetBool("Idle"));
    StepUntil([] { return false; }, 0.7f);
    EXPECT_LT(figure->localScale().y, 0.92f) << "slumped";
    EXPECT_TRUE(anim->IsInState("Lose")) << "stays down";

    SetState(GameState::GamePlaying);  // a continue
    engine.Step(kFrame);
    EXPECT_TRUE(anim->GetBool("Idle"));
    EXPECT_TRUE(anim->IsInState("Idle"));

    SetState(GameState::GameWinBanner);
    engine.Step(kFrame);
    EXPECT_TRUE(anim->IsInState("Win"));
    float highest = 0;
    StepUntil(
        [&] {
            highest = std::max(highest, figure->localPosition().y);
            return false;
        },
        0.7f);
    EXPECT_GT(highest, 0.3f) << "jumps";
    EXPECT_TRUE(anim->IsInState("Win"));
}

TEST_F(Thrower, ADisabledThrowerHearsNothingUntilEnabledAgain) {
    mather->setEnabled(false);
    Tap();
    ASSERT_EQ(State(), GameState::BlockedGame) << "the tap fired";
    engine.Step(kFrame);
    EXPECT_TRUE(anim->IsInState("Idle"));
    ASSERT_TRUE(PlayTurn());
    SetState(GameState::OutOfMoves);
    engine.Step(kFrame);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_TRUE(anim->GetBool("Idle"));

    mather->setEnabled(true);
    SetState(GameState::GameWinBanner);
    engine.Step(kFrame);
    EXPECT_TRUE(anim->IsInState("Win"));
}

}  // namespace
}  // namespace game::scenario
