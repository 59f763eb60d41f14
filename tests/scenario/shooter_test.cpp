// The launcher on the real game scene: the swap button beside the catapult, and a turning level
// whose board stays where it is.

#include <algorithm>

#include "game/shooting/rounded_level.h"
#include "game/shooting/second_shoot.h"
#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

using Shooter = ScenarioFixture;

TEST_F(Shooter, ThePressOnTheSwapButtonSwapsTheBallsAndFiresNothing) {
    Open(1);
    ASSERT_TRUE(StepUntil([&] { return LoadedBall() != nullptr; }, 3));
    auto* second = engine::FindObjectOfType<secondShoot>();
    ASSERT_TRUE(second);
    // Both balls are held before the press, so the checks after the swap compare the same two
    // objects in exchanged places.
    engine::Ref<BallBase> current = controller->shootball();
    engine::Ref<BallBase> next = second->Busy();
    ASSERT_TRUE(next);
    const float moves = MapManager::Instance()->LimitAmount();

    auto* button = engine::FindByName("btn_arrow");
    ASSERT_TRUE(button);
    // A quarter of each of the four corners sums to the button's centre; corners at x 10, 30, 30
    // and 10 give 20.
    const auto corners = button->GetComponent<engine::RectTransform>()->screenCorners();
    engine::Vector2 centre{};
    for (const auto& c : corners) centre = centre + c * 0.25f;
    // Input positions count y from the bottom edge.
    const engine::Vector2 press{centre.x, static_cast<float>(engine::Screen::height()) - centre.y};
    // The button is down for one frame, and the first frame of the wait below sees it lifted.
    engine::Input::InjectMouse(press, true);
    engine.Step(kFrame);
    engine::Input::InjectMouse(press, false);
    // LoadedBall() gives null while a tween still runs on the ball, so this waits for the end of
    // the swap's movement.
    ASSERT_TRUE(StepUntil([&] { return LoadedBall() == next.get(); }, 1));

    EXPECT_EQ(second->Busy(), current.get());
    // A tap that fires leaves the state at BlockedGame, so GamePlaying here rules out a shot.
    EXPECT_EQ(State(), GameState::GamePlaying);
    EXPECT_EQ(MapManager::Instance()->LimitAmount(), moves);
    for (const auto& ball : {current, next})
        EXPECT_EQ(ball->GetComponent<engine::Rigidbody2D>()->velocity.sqrMagnitude(), 0);
}

TEST_F(Shooter, OnATurningLevelTheTopBorderIsOffTheBoardTurnsAndIsNotMovedAfterATurn) {
    Open(9);
    ASSERT_EQ(MapManager::Instance()->targetType(), TargetType::ROUND);
    engine::Ref<engine::GameObject> border = controller->TopBorder;
    ASSERT_TRUE(border);
    EXPECT_FALSE(border->activeSelf());
    EXPECT_EQ(border->transform().parent(), nullptr);
    auto* top = engine::FindByName("Top");
    ASSERT_TRUE(top);
    auto rounded = RoundedLevel::Instance();
    ASSERT_TRUE(rounded);
    EXPECT_EQ(&rounded->gameObject(), top);
    EXPECT_TRUE(rounded->enabled());
    const engine::Vector3 before = top->transform().position();

    // PlayTurn() returns at the first frame in GamePlaying, so without this state it would succeed
    // before the turn had ended.
    SetState(GameState::BlockedGame);
    controller->EndTurn();
    ASSERT_TRUE(PlayTurn());
    // 120 frames are two seconds, as long as Open() gives the board's first move, so a late move
    // would show too.
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);

    EXPECT_EQ(top->transform().position(), before);
    EXPECT_FALSE(controller->levelMoving);
}

TEST_F(Shooter, ALevelThatHangsFromTheTopKeepsItsBorderAndDoesNotTurn) {
    Open(5);
    ASSERT_EQ(MapManager::Instance()->targetType(), TargetType::FISH);
    ASSERT_TRUE(controller->TopBorder);
    EXPECT_TRUE(controller->TopBorder->activeSelf());
    EXPECT_FALSE(RoundedLevel::Instance());
}

}  // namespace
}  // namespace game::scenario
