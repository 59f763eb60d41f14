// The shipped start scene and the way into a level that `zoopop --level N` takes.

#include <gtest/gtest.h>

#include "engine/api.h"
#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/flow/data_manager.h"
#include "game/foundation/dont_destroy.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/map_manager.h"
#include "tests/game/flow/flow_fixture.h"

namespace game {
namespace {

// Starts each test from the menu scene. The tests then change scene through the manager and step
// frames with StepUntil, whose result they read as the seconds taken, counted afresh on each call,
// and require to be above 0 where the condition has to be met.
class MenuToLevelTest : public testing::FlowTest {
protected:
    MenuToLevelTest() : FlowTest("", PrefabPath::SCENE_MENU) {}
};

TEST_F(MenuToLevelTest, TheStartSceneHoldsThePersistentObjects) {
    ASSERT_TRUE(loaded);
    for (const char* name : {"GameManager", "LoadSceneManager", "SoundController", "GameEvent"}) {
        engine::GameObject* object = engine::FindByName(name);
        ASSERT_TRUE(object) << name;
        EXPECT_TRUE(object->GetComponent<DontDestroy>()) << name;
    }
    EXPECT_TRUE(engine::FindByName("Canvas"));
    EXPECT_TRUE(engine::FindByName("text_title"));  // what the menu showed before
    // The cover must exist already at the start, but not hide the menu.
    ASSERT_TRUE(Cover());
    EXPECT_FALSE(Covered());
}

TEST_F(MenuToLevelTest, ChangingToTheGameSceneEndsInTheLevelWithTheCoverGone) {
    DataManager::Instance()->setCurrentLevel(1);
    // Remembered before the change, so that the same manager, and not a replacement, can be
    // recognised afterwards.
    GameManager* manager = Manager().get();
    engine::Ref<SoundManager> sound = SoundManager::Instance();
    Manager()->ChangeScene(PrefabPath::SCENE_GAME);
    EXPECT_TRUE(Covered());

    const double entered = StepUntil([] {
        // The scene's name alone is not enough; the wait also lasts until the tips panel is
        // registered.
        return engine::SceneManager::activeSceneName() == PrefabPath::SCENE_GAME &&
               Panels().GetBaseUI(PrefabPath::UIPANEL_TIPS);
    });
    // The cover takes 0.4 s to close before the wait ahead of loading begins.
    EXPECT_NEAR(entered, 0.4 + LoadSceneManager::kWaitBeforeLoad, 0.1);
    const double opened = StepUntil([] { return !Covered(); });
    // Measured from entering the scene: the wait after loading, then 0.4 s for the cover to lift.
    EXPECT_NEAR(opened, LoadSceneManager::kWaitAfterLoad + 0.4, 0.1);

    // The persistent objects of the menu came along, and were not doubled.
    EXPECT_EQ(Manager().get(), manager);
    EXPECT_TRUE(sound);
    // A second copy made by the game scene would raise these counts to 2.
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<LoadSceneManager>().size(), 1u);
    // The caption and the banner wait hidden for their moment.
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_TIPS));
}

TEST_F(MenuToLevelTest, TheSettledBoardShowsThePlayBannerOnceTheCoverHasLiftedAndPlayBegins) {
    DataManager::Instance()->setCurrentLevel(1);
    Manager()->ChangeScene(PrefabPath::SCENE_GAME);
    // The state turns to GamePlayBanner before the banner can be seen, so state and visibility are
    // awaited separately.
    const double settled =
        StepUntil([] { return GameEvent::Instance()->GameStatus() == GameState::GamePlayBanner; });
    ASSERT_GT(settled, 0) << "the board never settled";
    // The board settles while the cover is still up: the banner waits for it to lift.
    ASSERT_TRUE(Covered());
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_PLAY_BANNER));
    const double shown = StepUntil([] { return Shown(PrefabPath::UIPANEL_PLAY_BANNER); });
    ASSERT_GT(shown, 0);
    EXPECT_FALSE(Covered());
    const double playing =
        StepUntil([] { return GameEvent::Instance()->GameStatus() == GameState::GamePlaying; });
    // Counted from the frame in which the banner appeared: it stays about 1.5 s, and is gone once
    // play begins.
    EXPECT_NEAR(playing, 1.5, 0.1);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_PLAY_BANNER));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(MenuToLevelTest, OnceInPlayAPressAndReleaseOnThePlayfieldFires) {
    DataManager::Instance()->setCurrentLevel(1);
    Manager()->ChangeScene(PrefabPath::SCENE_GAME);
    // Being in GamePlaying is not enough to shoot: the ball must exist and have no tween still
    // moving it. The controller is checked for null because the condition is also evaluated while
    // the scene is still changing.
    ASSERT_GT(StepUntil([] {
                  auto controller = GameController::Instance();
                  BallBase* ball = controller ? controller->shootball() : nullptr;
                  return GameEvent::Instance()->GameStatus() == GameState::GamePlaying && ball &&
                         engine::Tween::CountOn(ball->gameObject()) == 0;
              }),
              0);
    const float moves = MapManager::Instance()->LimitAmount();
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 p = camera->WorldToScreenPoint({-1.5f, 0, 0});
    // An interface element under this point would take the press instead of the playfield. The
    // message reads the hit object's name only when the check fails, that is, when there is one.
    EXPECT_FALSE(engine::EventSystem::RaycastAt({p.x, p.y}))
        << engine::EventSystem::RaycastAt({p.x, p.y})->name() << " covers the playfield";
    // Press and release each get a frame of their own, so the game sees the button go down and
    // then up.
    engine::Input::InjectMouse({p.x, p.y}, true);
    engine.Step(1.0f / 60);
    engine::Input::InjectMouse({p.x, p.y}, false);
    engine.Step(1.0f / 60);
    // The shot leaves the game blocked and costs exactly one move.
    EXPECT_EQ(GameEvent::Instance()->GameStatus(), GameState::BlockedGame);
    EXPECT_EQ(MapManager::Instance()->LimitAmount(), moves - 1);
}

}  // namespace
}  // namespace game
