// The pause dialog and its confirmation on the real game scene, driven by the desktop keys and
// real touches: a paused board stands still and takes no touch, and resumes as it was.

#include <algorithm>
#include <string>

#include "game/flow/game_manager.h"
#include "game/flow/game_scene.h"
#include "game/foundation/dont_destroy.h"
#include "game/foundation/prefab_path.h"
#include "game/shooting/draw_manager.h"
#include "game/ui/dialog_keys.h"
#include "game/ui/ui_panel_manager.h"
#include "scenario/scenario_fixture.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/tap_element.h"

namespace game::scenario {
namespace {

// Drives the pause dialog with injected keys and touches and checks what a time scale of zero does
// to the game under it. One fixture opens a board directly and adds the dialog and its key handler
// itself; the other starts at the menu scene and reaches the level through the game manager. The
// tests share a pattern: bring something into motion or note the state, pause, step frames,
// compare, then resume and see the game carry on. Keys must go through a full press and release,
// since handlers run only as frames are stepped.
constexpr int kLevel = 1;
constexpr int kBear = 1;

using engine::KeyCode;
using engine::Vector2;

// A key pressed for a frame and let go the next.
void PressKey(engine::Engine& engine, KeyCode key) {
    // The step between down and up lets a frame see the key held. The second step also counts as
    // game time once a press has resumed play.
    engine::Input::InjectKey(key, true);
    engine.Step(1.0f / 60);
    engine::Input::InjectKey(key, false);
    engine.Step(1.0f / 60);
}

// False both for a panel the manager does not have and for one it has but keeps inactive.
bool Shown(const char* path) {
    engine::Ref<BaseUI> panel = UIPanelManager::Instance()->GetBaseUI(path);
    return panel && panel->gameObject().activeSelf();
}

class Pause : public ScenarioFixture {
protected:
    void SetUp() override {
        Open(kLevel);
        ASSERT_TRUE(Loaded());
        // What the game scene and the start scene add: the pooled pause dialog and the keys.
        UIPanelManager::Instance()->addUIPanelInCuretnSceneAndInit(PrefabPath::UIPANEL_PAUSE);
        ASSERT_TRUE(UIPanelManager::Instance()->GetBaseUI(PrefabPath::UIPANEL_PAUSE));
        // Each test starts with the dialog hidden, so its first Escape opens it.
        UIPanelManager::Instance()->HideUIPanel(PrefabPath::UIPANEL_PAUSE);
        engine::CreateGameObject("DialogKeys")->AddComponent<DialogKeys>();
    }

    void Press(KeyCode key) { PressKey(engine, key); }
    // A failed ASSERT here returns from this helper only, not from the test, so callers check the
    // panels again after the tap.
    void TapChild(const char* panel, const char* child) {
        engine::Ref<BaseUI> ui = UIPanelManager::Instance()->GetBaseUI(panel);
        ASSERT_TRUE(ui) << panel;
        engine::Transform* t = ui->transform().Find(child);
        ASSERT_TRUE(t) << child;
        testing_support::TapElement(engine, t->gameObject(), kFrame);
    }
    // Returns a copy, so a stored result keeps the old place while the ball moves on.
    static Vector2 At(const BallBase& ball) {
        const engine::Vector3 p = ball.transform().position();
        return {p.x, p.y};
    }
    // The empty cell (5, 4) under the bears of (4, 3..5).
    Vector2 UnderTheBears() const {
        SquareData* cell = Cell(5, 4);
        EXPECT_TRUE(cell);
        return {cell->transform().position().x, cell->transform().position().y};
    }
};

TEST_F(Pause, EscapeHoldsABallInFlightWhereItIsAndEscapeAgainLetsItFlyOn) {
    engine::Ref<BallBase> ball = FireUnder(kBear, 5, 4);
    ASSERT_TRUE(ball);
    // Enough frames to have the ball under way but not landed; a ball already at rest would make
    // the hold below prove nothing.
    for (int i = 0; i < 6; ++i) engine.Step(kFrame);
    ASSERT_EQ(Flying(), 1);

    Press(KeyCode::Escape);
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_PAUSE));
    // Taken after the press has run its frames, so movement before the pause took hold does not
    // count.
    const Vector2 held = At(*ball);
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
    // Compared exactly: a paused ball may not creep even by a rounding error.
    EXPECT_EQ(At(*ball).x, held.x);
    EXPECT_EQ(At(*ball).y, held.y);
    // The pause leaves the state alone: the turn of the shot is still blocked, not handed back to
    // play.
    EXPECT_EQ(State(), GameState::BlockedGame);
    EXPECT_EQ(Flying(), 1) << "the ball keeps its speed for later";

    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_PAUSE));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // No further step is needed, as the press itself ran two frames and the ball must already have
    // risen in them.
    EXPECT_GT(At(*ball).y, held.y);
    ASSERT_TRUE(PlayTurn());
    EXPECT_FALSE(BallAt(4, 4)) << "the shot ended as it would have: the bears are cleared";
}

TEST_F(Pause, TheBoardsMoveStandsStillWhilePausedAndEndsAfterwards) {
    engine::GameObject* top = engine::FindByName("Top");
    ASSERT_TRUE(top);
    // The lowest ball half a cell under the floor: the board moves up after the turn.
    float lowest = 1e9f;
    for (engine::GameObject* object : engine::FindGameObjectsWithTag("Ball"))
        if (object->layer() == 9) lowest = std::min(lowest, object->transform().position().y);
    const engine::Vector3 p = top->transform().position();
    // Shifts the board so that its lowest ball lands at -0.5: with that ball at 1.2, the top moves
    // by -0.5 - 1.2 = -1.7.
    top->transform().setPosition({p.x, p.y - 0.5f - lowest, p.z});
    // Stands in the state a shot leaves behind, so that the turn can be ended without firing.
    SetState(GameState::BlockedGame);
    controller->EndTurn();
    const float start = top->transform().position().y;
    // The rise starts some time after the turn's end is asked for. Pausing before it starts would
    // test the wait and not the movement.
    ASSERT_TRUE(StepUntil([&] { return top->transform().position().y != start; }, 2));

    Press(KeyCode::Escape);
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_PAUSE));
    const float held = top->transform().position().y;
    // Three seconds at 60 frames each, twice the 1.5 seconds the whole rise takes, so an unpaused
    // move would be over by now.
    for (int i = 0; i < 180; ++i) engine.Step(kFrame);
    EXPECT_EQ(top->transform().position().y, held);
    EXPECT_TRUE(controller->levelMoving);

    Press(KeyCode::Escape);
    ASSERT_TRUE(StepUntil([this] { return !controller->levelMoving; }, 3));
    // Ending is not enough: the board must have gone on upwards from where it was held.
    EXPECT_GT(top->transform().position().y, held);
}

TEST_F(Pause, ATouchWhilePausedFiresNothingAndTheSameTouchFiresOnceResumed) {
    int throws = 0;
    // Declared after the counter it writes to, so it is destroyed first and cannot call into a
    // dead variable.
    engine::Subscription heard = GameController::OnThrew.Subscribe([&throws] { ++throws; });
    engine::Ref<BallBase> ball = controller->shootball();
    const float moves = MapManager::Instance()->LimitAmount();
    // Beside the dialog, on its backdrop, and inside the band that fires.
    const engine::Vector3 side = engine::Camera::main()->ScreenToWorldPoint(
        {0.06f * static_cast<float>(engine::Screen::width()),
         0.45f * static_cast<float>(engine::Screen::height()), 0});
    // On a screen of 1000 by 2000 pixels the point is pixel (60, 900), turned into world units
    // here and back into pixels for each touch.
    const Vector2 finger{side.x, side.y};
    // Proves the point lies strictly inside the firing band, so that a touch without a shot can
    // only be due to the pause.
    ASSERT_GT(finger.y, controller->lowerLineAngle);
    ASSERT_LT(finger.y, controller->topLineAngle);

    Press(KeyCode::Escape);
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_PAUSE));
    engine::Input::InjectMouse(Screen(finger), true);
    engine.Step(kFrame);
    EXPECT_FALSE(DrawManager::Instance()->Move()) << "no aim line under the dialog";
    // Lifting the finger is what fires, so the release needs a frame of its own while still
    // paused.
    engine::Input::InjectMouse(Screen(finger), false);
    engine.Step(kFrame);
    EXPECT_EQ(throws, 0);
    EXPECT_EQ(State(), GameState::GamePlaying);
    EXPECT_EQ(MapManager::Instance()->LimitAmount(), moves);
    EXPECT_EQ(controller->shootball(), ball.get());
    EXPECT_EQ(Flying(), 0);
    // Space swaps the catapult's balls in play; the frozen board ignores it.
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_PAUSE));
    BallBase* loaded = controller->shootball();
    Press(KeyCode::Space);
    EXPECT_EQ(controller->shootball(), loaded);

    Press(KeyCode::Escape);
    // The same point now fires, which shows the earlier touch was refused for the pause and not
    // for its place.
    Tap(finger);
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(State(), GameState::BlockedGame);
    EXPECT_EQ(MapManager::Instance()->LimitAmount(), moves - 1);
}

TEST_F(Pause, ReturnOnThePauseDialogPressesResume) {
    Press(KeyCode::Escape);
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_PAUSE));
    ASSERT_EQ(engine::Time::timeScale(), 0);
    Press(KeyCode::Return);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_PAUSE));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(State(), GameState::GamePlaying);
}

TEST_F(Pause, TheWarningsNoAndCloseLeaveThePlayerInTheLevelWithNeitherDialogShown) {
    // The first two answers are buttons of the warning, the last two are keys. Every round must
    // end back in play, because the next one opens the pause dialog again.
    for (const char* answer : {"btn_no", "btn_close", "Escape", "Return"}) {
        SCOPED_TRACE(answer);
        Press(KeyCode::Escape);
        ASSERT_TRUE(Shown(PrefabPath::UIPANEL_PAUSE));
        TapChild(PrefabPath::UIPANEL_PAUSE, "btn_quit");
        ASSERT_TRUE(Shown(PrefabPath::UIPANEL_WARNING));
        EXPECT_FALSE(Shown(PrefabPath::UIPANEL_PAUSE));
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the board still waits while asked";

        // Wrapped in a string to compare the text; two plain character pointers would compare
        // addresses.
        if (std::string(answer) == "Escape")
            Press(KeyCode::Escape);
        else if (std::string(answer) == "Return")
            Press(KeyCode::Return);
        else
            TapChild(PrefabPath::UIPANEL_WARNING, answer);
        EXPECT_FALSE(Shown(PrefabPath::UIPANEL_WARNING));
        EXPECT_FALSE(Shown(PrefabPath::UIPANEL_PAUSE));
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(State(), GameState::GamePlaying);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), PrefabPath::SCENE_GAME);
    }
}

// The whole way: the start scene's keys, a level entered through the game manager, and the
// warning's "yes".
class PauseFromTheStart : public game::testing::FlowTest {
protected:
    PauseFromTheStart() : FlowTest("", PrefabPath::SCENE_MENU) {}
    void Press(KeyCode key) { PressKey(engine, key); }
    void TapChild(const char* panel, const char* child) {
        engine::Ref<BaseUI> ui = Panels().GetBaseUI(panel);
        ASSERT_TRUE(ui) << panel;
        engine::Transform* t = ui->transform().Find(child);
        ASSERT_TRUE(t) << child;
        testing_support::TapElement(engine, t->gameObject());
    }
};

TEST_F(PauseFromTheStart, YesSpendsALifeAndLeavesTheLevel) {
    ASSERT_TRUE(loaded);
    engine::GameObject* keys = engine::FindByName("DialogKeys");
    ASSERT_TRUE(keys) << "the start scene keeps the keys";
    EXPECT_TRUE(keys->GetComponent<DialogKeys>());
    // The component that lets the keys outlive the change from the start scene to the game scene.
    EXPECT_TRUE(keys->GetComponent<DontDestroy>());
    // Level 2: the first level's hint would be a dialog in the way.
    DataManager::Instance()->setCurrentLevel(2);
    const int lives = DataManager::Instance()->lifes();
    // With no life left there would be nothing to spend, and the count below could not drop by
    // one.
    ASSERT_GT(lives, 0);
    Manager()->ChangeScene(PrefabPath::SCENE_GAME);
    ASSERT_GT(StepUntil([] {
                  return GameEvent::Instance()->GameStatus() == GameState::GamePlaying &&
                         !Covered();
              }),
              0);

    Press(KeyCode::Escape);
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_PAUSE));
    TapChild(PrefabPath::UIPANEL_PAUSE, "btn_quit");
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_WARNING));
    TapChild(PrefabPath::UIPANEL_WARNING, "btn_yes");
    EXPECT_EQ(DataManager::Instance()->lifes(), lives - 1);
    // Quitting happens while time stands still, so leaving must restore it or the next scene would
    // start frozen.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The game manager has left the level for the map (which may send the player on).
    EXPECT_FALSE(dynamic_cast<GameScene*>(Manager()->currentScene.get()));
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_WARNING));
}

}  // namespace
}  // namespace game::scenario
