// The game's whole outer loop on the shipped scenes, in one run: the title menu, the level map,
// the level-start dialog, a level won by a shot and the way back to the map with the progress
// shown; and a player without lives who waits on the map and buys them back with gems.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/api.h"
#include "game/board/ball_base.h"
#include "game/board/color_manager.h"
#include "game/board/game_controller.h"
#include "game/board/square_data.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/lifes_timer.h"
#include "game/flow/player_data.h"
#include "game/foundation/prefab_path.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/map_manager.h"
#include "game/levels/target_manager.h"
#include "game/map/map_levels_helper.h"
#include "game/ui/ui_panel_manager.h"
#include "game/ui/ui_panel_menu_play.h"
#include "services/levelmap/level_button.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/tap_element.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

class OuterLoopTest : public testing::FlowTest {
protected:
    OuterLoopTest() : FlowTest("", PrefabPath::SCENE_MENU) {
        // An automatic advert was just shown: none covers the dialogs of this test.
        engine::Engine::current().settings().SetString(PlayerData::kTimeKey,
                                                       engine::WallClock::Now().ToString());
    }

    static GameState State() { return GameEvent::Instance()->GameStatus(); }
    static engine::Ref<BaseUI> Panel(const char* path) { return Panels().GetBaseUI(path); }
    static std::string TextOf(const char* path, const char* child) {
        engine::Ref<BaseUI> panel = Panel(path);
        engine::Transform* at = panel ? panel->transform().Find(child) : nullptr;
        auto* text = at ? at->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("no text at ") + child;
    }
    /// Taps a button of a shown panel through the real input path.
    void Press(const char* path, const char* button) {
        ASSERT_TRUE(Shown(path)) << path;
        engine::Transform* at = Panel(path)->transform().Find(button);
        ASSERT_NE(at, nullptr) << button;
        testing_support::TapElement(engine, at->gameObject());
    }
    static services::LevelMap* Map() { return engine::FindObjectOfType<MapLevelsHelper>(); }
    /// Waits for the map with its top bar and no cover.
    bool OnTheMap() {
        return StepUntil(
                   [] {
                       return engine::SceneManager::activeSceneName() == PrefabPath::SCENE_MAP &&
                              !Covered() && Shown(PrefabPath::UIPANEL_MAP) && Map();
                   },
                   10) > 0;
    }
    /// A tap with a finger on level `number`'s button, where the map's camera shows it.
    void TapLevel(int number) {
        services::LevelMap* map = Map();
        ASSERT_NE(map, nullptr);
        map->CentreOn(number);
        engine.Step(kFrame);
        const engine::Vector3 world = map->button(number)->transform().position();
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        engine::Input::InjectTouch(1, engine::TouchPhase::Began, {screen.x, screen.y});
        engine.Step(kFrame);
        engine::Input::InjectTouch(1, engine::TouchPhase::Ended, {screen.x, screen.y});
        engine.Step(kFrame);
        engine.Step(kFrame);
    }
    /// Waits for play in the game scene with the ball arrived in the catapult.
    bool InPlay() {
        return StepUntil(
                   [] {
                       auto controller = GameController::Instance();
                       return engine::SceneManager::activeSceneName() == PrefabPath::SCENE_GAME &&
                              State() == GameState::GamePlaying && controller &&
                              controller->shootball() && !Covered() &&
                              engine::Tween::CountOn(controller->shootball()->gameObject()) == 0;
                   },
                   15) > 0;
    }
    /// One bear is the target, and the current ball, a bear, is fired at level 1's bears.
    void WinLevelOneWithAShot() {
        auto target = std::make_shared<TargetManager>(TargetType::ANIMAL);
        std::string error;
        ASSERT_TRUE(target->setTarget("1,1", error)) << error;
        MapManager::Instance()->targetManager = target;
        GameController& controller = *GameController::Instance();
        controller.shootball()->GetComponent<ColorManager>()->SetColor(ItemColor::BEAR);
        // The free cell under the bears of row 4.
        engine::Vector3 under{};
        for (SquareData* cell : engine::FindObjectsOfType<SquareData>())
            if (cell->row == 5 && cell->col == 4) under = cell->transform().position();
        const engine::Vector3 from = controller.shootball()->transform().position();
        // A press in the aiming band (at y = -1) on the straight way up to the cell.
        constexpr float kBandY = -1;
        const float t = (kBandY - from.y) / (under.y - from.y);
        const engine::Vector3 aim = from + (under - from) * t;
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(aim);
        engine::Input::InjectMouse({screen.x, screen.y}, true);
        engine.Step(kFrame);
        engine.Step(kFrame);
        engine::Input::InjectMouse({screen.x, screen.y}, false);
        engine.Step(kFrame);
        ASSERT_EQ(State(), GameState::BlockedGame) << "the shot is on its way";
    }
};

TEST_F(OuterLoopTest, TitleMapLevelOneWonAndBackToTheMapWithLevelTwoOpen) {
    ASSERT_TRUE(loaded);
    DataManager& data = *DataManager::Instance();
    data.setLifes(5);
    engine.Step(kFrame);
    Press(PrefabPath::UIPANEL_MENU, "Play");
    ASSERT_TRUE(OnTheMap());
    services::LevelMap& map = *Map();
    ASSERT_TRUE(map.IsLocked(2)) << "a new player has only level 1";

    TapLevel(1);
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_MENUPLAY));
    EXPECT_EQ(State(), GameState::GameStart);
    EXPECT_EQ(data.currentLevel(), 1);
    EXPECT_EQ(TextOf(PrefabPath::UIPANEL_MENUPLAY, "Headline/text_level"), "Level: 1");
    Press(PrefabPath::UIPANEL_MENUPLAY, "btn_play");
    ASSERT_TRUE(InPlay());

    WinLevelOneWithAShot();
    ASSERT_GT(StepUntil([] { return State() == GameState::GameWinMenu; }, 20), 0);
    const int stars = data.getLevelStars(1);
    ASSERT_GT(stars, 0);
    for (int frame = 0; frame < 60 * 4; ++frame) engine.Step(kFrame);  // the stars light
    Press(PrefabPath::UIPANEL_WIN, "btn_next");
    ASSERT_TRUE(OnTheMap());

    services::LevelMap& after = *Map();
    ASSERT_NE(&after, nullptr);
    EXPECT_EQ(after.button(1)->stars(), stars);
    int lit = 0;
    for (const char* star : {"Stars/Star1", "Stars/Star2", "Stars/Star3"}) {
        engine::Transform* at = after.button(1)->transform().Find(star);
        lit += at && at->gameObject().activeSelf();
    }
    EXPECT_EQ(lit, stars) << "the stars are drawn on level 1's button";
    EXPECT_FALSE(after.button(2)->locked());
    EXPECT_TRUE(after.button(2)->isCurrent());

    TapLevel(2);
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_MENUPLAY));
    EXPECT_EQ(TextOf(PrefabPath::UIPANEL_MENUPLAY, "Headline/text_level"), "Level: 2");
    auto& dialog = dynamic_cast<UIPanelMenuPlay&>(*Panel(PrefabPath::UIPANEL_MENUPLAY));
    // Level 2 asks for bears (entry 1) and frogs (entry 5), in that order.
    std::vector<std::shared_ptr<engine::Sprite>> shown;
    for (const auto& slot : dialog.power_item)
        if (slot && slot->activeSelf())
            shown.push_back(
                slot->transform().GetChild(1)->gameObject().GetComponent<engine::Image>()->sprite);
    const auto& kinds = GameEditorBase::Instance()->itemKinds;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], kinds[1].sprite);
    EXPECT_EQ(shown[1], kinds[5].sprite);
    EXPECT_NE(shown[0], shown[1]);
    for (const engine::LogLine& line : logs.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(OuterLoopTest, WithoutLivesTheMapCountsDownAndGemsBuyThemBack) {
    ASSERT_TRUE(loaded);
    DataManager& data = *DataManager::Instance();
    data.setLifes(0);
    data.setGems(30);
    engine.Step(kFrame);
    Press(PrefabPath::UIPANEL_MENU, "Play");
    ASSERT_TRUE(OnTheMap());
    const std::string countdown = TextOf(PrefabPath::UIPANEL_MAP, "top/Lifes/Image/text_time");
    EXPECT_NE(countdown, "FULL");
    EXPECT_EQ(countdown.size(), 5u) << countdown;
    EXPECT_EQ(countdown[2], ':') << countdown;

    // Without a life the level-start dialog's play leads to the life shop.
    TapLevel(1);
    Press(PrefabPath::UIPANEL_MENUPLAY, "btn_play");
    EXPECT_FALSE(Covered()) << "no level without a life";
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_LIFESHOP));
    const int price = std::stoi(TextOf(PrefabPath::UIPANEL_LIFESHOP, "btn_buy/text_price"));
    Press(PrefabPath::UIPANEL_LIFESHOP, "btn_buy");
    EXPECT_EQ(data.lifes(), data.CapOfLife);
    EXPECT_EQ(data.gems(), 30 - price);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_LIFESHOP));
    engine.Step(kFrame);
    EXPECT_EQ(TextOf(PrefabPath::UIPANEL_MAP, "top/Lifes/Image/text_time"), "FULL");
    EXPECT_EQ(TextOf(PrefabPath::UIPANEL_MAP, "top/Lifes/Image/text_life"),
              std::to_string(data.CapOfLife));
}

}  // namespace
}  // namespace game
