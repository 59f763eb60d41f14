// Out of a finished level and back to the title screen, which stands in for the level map, in
// one run on the shipped start scene: its persistent objects are not doubled, and a tap plays
// on, into the next level after a win and the same level after a loss.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/api.h"
#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/menu_sccene.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/map_manager.h"
#include "game/levels/target_manager.h"
#include "game/monetization/kelvo_ads_manager.h"
#include "game/monetization/purchase_manager.h"
#include "tests/game/flow/flow_fixture.h"

namespace game {
namespace {

// The start scene's objects that live for the whole run.
constexpr const char* kPersistent[] = {"GameManager", "LoadSceneManager", "SoundController",
                                       "GameEvent",   "KelvoAdsManager",  "StoreManagers",
                                       "LifesTimer"};

class TitleReturnTest : public testing::FlowTest {
protected:
    TitleReturnTest() : FlowTest("", PrefabPath::SCENE_MENU) {}

    static int RootsNamed(const std::string& name) {
        int n = 0;
        for (engine::GameObject* root : engine::Engine::current().world().roots())
            n += root->name() == name;
        return n;
    }
    void Tap() {
        engine::Input::InjectMouse({270, 480}, true);
        engine.Step(1.0f / 60);
        engine::Input::InjectMouse({270, 480}, false);
        engine.Step(1.0f / 60);
    }
    static GameState State() { return GameEvent::Instance()->GameStatus(); }
    /// Taps on the title screen and waits for play in the level; false when it never comes.
    bool TapIntoPlay() {
        Tap();
        return StepUntil(
                   [] {
                       auto controller = GameController::Instance();
                       return engine::SceneManager::activeSceneName() == PrefabPath::SCENE_GAME &&
                              State() == GameState::GamePlaying && controller &&
                              controller->shootball();
                   },
                   12) > 0;
    }
    /// Leaves the level the way its dialogs do, and waits for the title screen.
    bool BackToTheTitle() {
        Manager()->ChangeScene(PrefabPath::SCENE_MAP);
        return StepUntil(
                   [] {
                       return engine::SceneManager::activeSceneName() == PrefabPath::SCENE_MENU &&
                              !Covered();
                   },
                   8) > 0;
    }
    static int OnTheTitleScreen() {
        return dynamic_cast<MenuSccene*>(Manager()->currentScene.get()) != nullptr;
    }
};

TEST_F(TitleReturnTest, AWonLevelLeadsBackToTheTitleAndATapPlaysTheNextLevel) {
    ASSERT_TRUE(loaded);
    DataManager& data = *DataManager::Instance();
    data.setCurrentLevel(1);
    const GameManager* manager = Manager().get();
    const GameEvent* events = GameEvent::Instance().get();
    const LoadSceneManager* loader = LoadSceneManager::Instance().get();
    const SoundManager* sound = SoundManager::Instance().get();
    const KelvoAdsManager* adverts = KelvoAdsManager::Instance().get();
    const PurchaseManager* store = PurchaseManager::Instance().get();
    ASSERT_TRUE(TapIntoPlay());

    // One bear is the target: the first bear cleared on the board wins.
    auto target = std::make_shared<TargetManager>(TargetType::ANIMAL);
    std::string error;
    ASSERT_TRUE(target->setTarget("1,1", error)) << error;
    MapManager::Instance()->targetManager = target;
    BallBase* bear = nullptr;
    for (BallBase* ball : engine::FindObjectsOfType<BallBase>())
        if (!bear && !ball->shootball() && ball->itemKind() &&
            ball->itemKind()->color == ItemColor::BEAR)
            bear = ball;
    ASSERT_TRUE(bear);
    bear->destroyBall(true, true);
    ASSERT_GT(StepUntil([] { return State() == GameState::GameWinMenu; }, 20), 0);
    EXPECT_EQ(data.currentLevel(), 2);

    logs.Clear();
    ASSERT_TRUE(BackToTheTitle());
    EXPECT_EQ(Count(engine::LogLevel::Info, "leads to the title screen"), 1);
    EXPECT_TRUE(OnTheTitleScreen());
    EXPECT_TRUE(engine::FindByName("text_title"));
    EXPECT_FALSE(GameController::Instance()) << "no board is left behind";
    for (const char* name : kPersistent) EXPECT_EQ(RootsNamed(name), 1) << name;
    // The first copies still serve: the second ones went before they could take over.
    EXPECT_EQ(Manager().get(), manager);
    EXPECT_EQ(GameEvent::Instance().get(), events);
    EXPECT_EQ(LoadSceneManager::Instance().get(), loader);
    EXPECT_EQ(SoundManager::Instance().get(), sound);
    EXPECT_EQ(KelvoAdsManager::Instance().get(), adverts);
    EXPECT_EQ(PurchaseManager::Instance().get(), store);
    for (const engine::LogLine& line : logs.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    // The state is heard once: a second manager would spend a second life on giving up.
    data.setLifes(5);
    GameEvent::Instance()->setGameStatus(GameState::GameOver);
    EXPECT_EQ(data.lifes(), 4);
    GameEvent::Instance()->setGameStatus(GameState::Level);

    ASSERT_TRUE(TapIntoPlay());
    EXPECT_EQ(data.currentLevel(), 2);
    EXPECT_EQ(MapManager::Instance()->star_1_number(), 1050) << "level 2 was read";
}

TEST_F(TitleReturnTest, ALostLevelLeadsBackToTheTitleAndATapPlaysItAgain) {
    ASSERT_TRUE(loaded);
    DataManager& data = *DataManager::Instance();
    data.setCurrentLevel(1);
    data.setLifes(5);
    ASSERT_TRUE(TapIntoPlay());

    MapManager::Instance()->setLimitAmount(0);
    ASSERT_GT(StepUntil([] { return State() == GameState::GameFailedBanner; }, 4), 0);
    GameEvent::Instance()->setGameStatus(GameState::GameOver);  // the offer closed
    EXPECT_EQ(data.lifes(), 4);

    // A tap while the cover still hides the title screen plays nothing.
    Manager()->ChangeScene(PrefabPath::SCENE_MAP);
    ASSERT_GT(
        StepUntil([] { return engine::SceneManager::activeSceneName() == PrefabPath::SCENE_MENU; }),
        0);
    ASSERT_TRUE(Covered());
    Tap();
    ASSERT_GT(StepUntil([] { return !Covered(); }), 0);
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), PrefabPath::SCENE_MENU);
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(OnTheTitleScreen());
    EXPECT_EQ(data.currentLevel(), 1);
    ASSERT_TRUE(TapIntoPlay());
    EXPECT_EQ(MapManager::Instance()->star_1_number(), 850) << "level 1 was read again";
}

}  // namespace
}  // namespace game
