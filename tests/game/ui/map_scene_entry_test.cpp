// The map scene's entry over the shipped panels: the level-start dialog can read levels there,
// and back on the map after the last level was won the congratulation stands above the map
// panel, once.

#include <gtest/gtest.h>

#include "game/flow/map_scene.h"
#include "game/flow/player_data.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/level_count.h"
#include "game/ui/ui_panel_menu_play.h"
#include "tests/game/ui/dialog_fixture.h"

namespace game {
namespace {

class MapSceneEntryTest : public testing::DialogTest {
protected:
    /// The win of level `won` stored as the win sequence stores it, then the map entered.
    void ArriveAfterWinning(int won) {
        Data().setCurrentLevel(won);
        Data().setLevelScore(won, 2000);
        engine::Engine::current().settings().SetInt(PlayerData::kWonKey, 1);
        events->setGameStatus(GameState::GameWinMenu);
        map.EnterScene();
        engine.Step(1.0f / 60);
    }
    /// The shown panel drawn on top of the canvas.
    static BaseUI* TopPanel() {
        engine::GameObject* canvas = engine::FindByName("Canvas");
        if (!canvas) return nullptr;
        for (int i = canvas->transform().childCount() - 1; i >= 0; --i) {
            engine::GameObject& child = canvas->transform().GetChild(i)->gameObject();
            if (child.activeSelf() && child.GetComponent<BaseUI>())
                return child.GetComponent<BaseUI>();
        }
        return nullptr;
    }
    static BaseUI* Pooled(const char* path) { return Panels().GetBaseUI(path).get(); }

    MapScene map;
};

TEST_F(MapSceneEntryTest, ShowsOnTopOfTheMapOncePerArrival) {
    const int last = LevelCount();
    ASSERT_GT(last, 1);
    ArriveAfterWinning(last);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_CONGRATULATION));
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_MAP));
    EXPECT_EQ(TopPanel(), Pooled(PrefabPath::UIPANEL_CONGRATULATION));
    EXPECT_EQ(engine::Engine::current().settings().GetInt(PlayerData::kWonKey, -1), 0);

    // Once closed it stays away, whatever the map does next.
    Panels().HideUIPanel(PrefabPath::UIPANEL_CONGRATULATION);
    Panels().UpdatePanel();
    events->setGameStatus(GameState::GameStart);
    Panels().HideUIPanel(PrefabPath::UIPANEL_MENUPLAY);
    EXPECT_EQ(events->GameStatus(), GameState::Level);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_CONGRATULATION));
    EXPECT_EQ(TopPanel(), Pooled(PrefabPath::UIPANEL_MAP));
}

TEST_F(MapSceneEntryTest, AnEarlierLevelWonLeavesTheMapOnTop) {
    ASSERT_GT(LevelCount(), 1);
    ArriveAfterWinning(1);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_CONGRATULATION));
    EXPECT_EQ(TopPanel(), Pooled(PrefabPath::UIPANEL_MAP));
}

TEST_F(MapSceneEntryTest, TheLevelStartDialogReadsLevelsOnAMapWithoutItsOwnCatalogue) {
    ASSERT_FALSE(GameEditorBase::Instance());
    map.EnterScene();
    ASSERT_TRUE(GameEditorBase::Instance());
    EXPECT_FALSE(GameEditorBase::Instance()->itemKinds.empty());
    Data().setCurrentLevel(2);
    events->setGameStatus(GameState::GameStart);
    engine::Ref<BaseUI> dialog = Panels().GetBaseUI(PrefabPath::UIPANEL_MENUPLAY);
    ASSERT_TRUE(dialog && dialog->gameObject().activeSelf());
    EXPECT_EQ(TextOf(*dialog, "TargetText/TargetLevelText"), UIPanelMenuPlay::kTargetText);
    EXPECT_EQ(TextOf(*dialog, "MoveText/text_move"), "10");
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);

    // A second entry finds the catalogue there already.
    map.ExiteScene();
    map.EnterScene();
    EXPECT_EQ(engine::FindObjectsOfType<GameEditorBase>().size(), 1u);
}

}  // namespace
}  // namespace game
