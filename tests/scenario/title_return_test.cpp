// Out of a finished level and back to the level map, in one run that began on the shipped start
// scene: the persistent objects are not doubled (the map scene's copies go), and a tap on a level
// plays on, into the next level after a win and the same level after a loss. Every way into a
// level starts at the title menu's Play and goes through the level-start dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/api.h"
#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/map_scene.h"
#include "game/flow/player_data.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/map_manager.h"
#include "game/levels/target_manager.h"
#include "game/map/map_levels_helper.h"
#include "game/monetization/kelvo_ads_manager.h"
#include "game/monetization/purchase_manager.h"
#include "game/ui/ui_panel_manager.h"
#include "game/ui/ui_panel_win.h"
#include "services/adverts/desktop_adverts.h"
#include "services/levelmap/level_button.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/tap_element.h"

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
    static GameState State() { return GameEvent::Instance()->GameStatus(); }
    static engine::Ref<BaseUI> ShownPanel(const char* path) {
        engine::Ref<BaseUI> panel = UIPanelManager::Instance()->GetBaseUI(path);
        return panel && panel->gameObject().activeSelf() ? panel : engine::Ref<BaseUI>();
    }
    static std::string TextOf(const engine::Ref<BaseUI>& panel, const char* child) {
        engine::Transform* at = panel ? panel->transform().Find(child) : nullptr;
        auto* text = at ? at->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("no text at ") + child;
    }
    /// Taps a button of a shown panel; false when the panel or the button is not there.
    bool Press(const char* path, const char* button) {
        engine::Ref<BaseUI> panel = ShownPanel(path);
        engine::Transform* at = panel ? panel->transform().Find(button) : nullptr;
        if (!at) return false;
        testing_support::TapElement(engine, at->gameObject());
        return true;
    }
    /// An automatic advert was just allowed: none covers the dialogs of this test.
    static void NoAdvertDue() {
        engine::Engine::current().settings().SetString(PlayerData::kTimeKey,
                                                       engine::WallClock::Now().ToString());
    }
    /// Taps level `level`'s button on the map through the real input.
    void TapLevel(int level) {
        engine.Step(1.0f / 60);  // a map just loaded starts on its first frame
        auto* map = engine::FindObjectOfType<MapLevelsHelper>();
        ASSERT_TRUE(map && map->button(level));
        map->CentreOn(level);
        const engine::Vector3 at =
            engine::Camera::main()->WorldToScreenPoint(map->button(level)->transform().position());
        engine::Input::InjectMouse({at.x, at.y}, true);
        engine.Step(1.0f / 60);
        engine::Input::InjectMouse({at.x, at.y}, false);
        engine.Step(1.0f / 60);
    }
    /// From the title menu's Play (when on the title), then a tap on level `level` of the map
    /// (the stored current level when 0) and the level-start dialog's play, and waits for play
    /// in the level; false when it never comes.
    bool TapIntoPlay(int level = 0) {
        // An advert after a level covers everything until it has run.
        if (StepUntil(
                [] {
                    auto* adverts = engine::FindObjectOfType<services::DesktopAdverts>();
                    return !adverts || !adverts->overlay();
                },
                8) < 0)
            return false;
        if (engine::SceneManager::activeSceneName() == PrefabPath::SCENE_MENU) {
            if (!Press(PrefabPath::UIPANEL_MENU, "Play")) return false;
            if (StepUntil([] { return Covered(); }, 1) < 0) return false;
            if (StepUntil([] { return !Covered(); }, 8) < 0) return false;
        }
        TapLevel(level > 0 ? level : DataManager::Instance()->currentLevel());
        if (State() != GameState::GameStart) return false;
        if (!Press(PrefabPath::UIPANEL_MENUPLAY, "btn_play")) return false;
        return StepUntil(
                   [] {
                       auto controller = GameController::Instance();
                       return engine::SceneManager::activeSceneName() == PrefabPath::SCENE_GAME &&
                              State() == GameState::GamePlaying && controller &&
                              controller->shootball();
                   },
                   12) > 0;
    }
    static int OnTheMap() {
        return dynamic_cast<MapScene*>(Manager()->currentScene.get()) != nullptr;
    }
};

TEST_F(TitleReturnTest, AWonLevelLeadsBackToTheMapAndATapPlaysTheNextLevel) {
    ASSERT_TRUE(loaded);
    DataManager& data = *DataManager::Instance();
    data.setCurrentLevel(1);
    const GameManager* manager = Manager().get();
    const GameEvent* events = GameEvent::Instance().get();
    const LoadSceneManager* loader = LoadSceneManager::Instance().get();
    const SoundManager* sound = SoundManager::Instance().get();
    const KelvoAdsManager* adverts = KelvoAdsManager::Instance().get();
    const PurchaseManager* store = PurchaseManager::Instance().get();
    NoAdvertDue();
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
    ASSERT_GT(StepUntil([] { return State() == GameState::GameWinBanner; }, 20), 0);
    EXPECT_TRUE(ShownPanel(PrefabPath::UIPANEL_WIN_BANNER));
    ASSERT_GT(StepUntil([] { return State() == GameState::GameWinMenu; }, 5), 0);
    EXPECT_EQ(data.currentLevel(), 1) << "the win dialog names the level won";
    engine::Ref<BaseUI> win = ShownPanel(PrefabPath::UIPANEL_WIN);
    ASSERT_TRUE(win);
    EXPECT_EQ(TextOf(win, "Level/text_level"), "Level:1");
    // The earned stars light one a second; the count ends on the exact score.
    for (int frame = 0; frame < 210; ++frame) engine.Step(1.0f / 60);  // 3.5 s
    int lit = 0;
    for (const auto& star : dynamic_cast<UIPanelWin&>(*win)._stars)
        lit += star && star->activeSelf();
    EXPECT_EQ(lit, data.getLevelStars(1));
    EXPECT_EQ(TextOf(win, "Text/text_score_number"), std::to_string(data.getLevelScore(1)));

    // The player leaves by the win dialog's own button.
    logs.Clear();
    ASSERT_TRUE(Press(PrefabPath::UIPANEL_WIN, "btn_next"));
    ASSERT_TRUE(StepUntil(
        [] {
            return engine::SceneManager::activeSceneName() == PrefabPath::SCENE_MAP && !Covered();
        },
        8));
    EXPECT_TRUE(OnTheMap());
    EXPECT_TRUE(engine::FindObjectOfType<MapLevelsHelper>());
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
    UIPanelManager::Instance()->HideUIPanel(PrefabPath::UIPANEL_FAILED);

    ASSERT_TRUE(TapIntoPlay(2));
    EXPECT_EQ(data.currentLevel(), 2);
    EXPECT_EQ(MapManager::Instance()->star_1_number(), 670) << "level 2 was read";
}

TEST_F(TitleReturnTest, ALostLevelLeadsBackToTheMapAndATapPlaysItAgain) {
    ASSERT_TRUE(loaded);
    DataManager& data = *DataManager::Instance();
    data.setCurrentLevel(1);
    data.setLifes(5);
    ASSERT_TRUE(TapIntoPlay());

    MapManager::Instance()->setLimitAmount(0);
    ASSERT_GT(StepUntil([] { return State() == GameState::GameFailedBanner; }, 4), 0);
    ASSERT_TRUE(Press(PrefabPath::UIPANEL_FAILED_BANNER, "btn_close")) << "the offer shows";
    EXPECT_EQ(State(), GameState::GameOver);
    EXPECT_EQ(data.lifes(), 4);
    engine::Ref<BaseUI> failed = ShownPanel(PrefabPath::UIPANEL_FAILED);
    ASSERT_TRUE(failed);
    EXPECT_EQ(TextOf(failed, "Text/text_level"), "Level:  1");

    // A tap while the cover still hides the map plays nothing.
    NoAdvertDue();
    ASSERT_TRUE(Press(PrefabPath::UIPANEL_FAILED, "btn_map"));
    ASSERT_GT(
        StepUntil([] { return engine::SceneManager::activeSceneName() == PrefabPath::SCENE_MAP; }),
        0);
    ASSERT_TRUE(Covered());
    TapLevel(1);
    ASSERT_GT(StepUntil([] { return !Covered(); }), 0);
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), PrefabPath::SCENE_MAP);
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(OnTheMap());
    EXPECT_NE(State(), GameState::GameStart);
    EXPECT_EQ(data.currentLevel(), 1);
    ASSERT_TRUE(TapIntoPlay(1));
    EXPECT_EQ(MapManager::Instance()->star_1_number(), 500) << "level 1 was read again";
}

TEST_F(TitleReturnTest, TheContinueBoughtWithGemsAddsTheMovesAndPlayResumes) {
    ASSERT_TRUE(loaded);
    DataManager& data = *DataManager::Instance();
    data.setCurrentLevel(1);
    data.setGems(20);
    ASSERT_TRUE(TapIntoPlay());

    MapManager::Instance()->setLimitAmount(0);
    ASSERT_GT(StepUntil([] { return State() == GameState::GameFailedBanner; }, 4), 0);
    const std::string price =
        TextOf(ShownPanel(PrefabPath::UIPANEL_FAILED_BANNER), "btn_buy/text_price");
    ASSERT_TRUE(Press(PrefabPath::UIPANEL_FAILED_BANNER, "btn_buy"));
    EXPECT_EQ(data.gems(), 20 - std::stoi(price)) << "the label shows what is charged";
    EXPECT_GT(MapManager::Instance()->LimitAmount(), 0);
    EXPECT_FALSE(ShownPanel(PrefabPath::UIPANEL_FAILED_BANNER));
    EXPECT_EQ(State(), GameState::WaitAfterClose);
    EXPECT_NEAR(StepUntil([] { return State() == GameState::GamePlaying; }, 3), 1, 0.05);
    EXPECT_TRUE(GameController::Instance()->shootball()) << "the launcher is ready again";
}

}  // namespace
}  // namespace game
