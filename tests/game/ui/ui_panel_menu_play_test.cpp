// The level-start dialog: the chosen level's number, stored stars, limit and target, read only
// while it is shown; play leads into the level with a life left and to the life shop without.

#include "game/ui/ui_panel_menu_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/game_scene.h"
#include "game/flow/player_data.h"
#include "game/foundation/loader.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/map_manager.h"
#include "tests/game/ui/dialog_fixture.h"
#include "tests/support/dialog_shot.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

// A finger is about 7 mm: at 540 x 960 on a phone that is some 60 pixels.
constexpr float kSmallestTouch = 56;
// Below this a label is hard to read on the smallest window.
constexpr float kSmallestText = 18;
// Levels written for these tests beside the shipped ones.
constexpr int kTimedLevel = 901;
constexpr int kBrokenLevel = 902;

// Puts the start dialog, the two shops and two extra level files in place. Tests drive the dialog
// through Choose and the buttons, then read its labels, stars and target slots.
class UIPanelMenuPlayTest : public testing::DialogTest {
protected:
    // The current root is saved in the initializer list, before the body replaces it, so that the
    // destructor can put it back.
    UIPanelMenuPlayTest() : previousGenerated(engine::Resources::generatedRoot()) {
        catalogue = Loader::InstantilGameObject("Prefabs/Other/GameEditorBase");
        std::filesystem::create_directories(extra / "level");
        // The second level, limited by time; its animal target has an empty entry first.
        std::string timed = Loader::GetTextAsset("level/2")->text;
        // The count 10 is the length of "LIMIT 0/10", and the 13 below is that of its own search
        // text, so both must change together with the strings. If the shipped level no longer
        // holds the text, find returns npos and replace throws, which stops the test instead of
        // running it on an unchanged level.
        timed.replace(timed.find("LIMIT 0/10"), 10, "LIMIT 1/60");
        timed.replace(timed.find("TRAGET 2/1,16"), 13, "TRAGET 2/0,3|1,16");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before the dialog can read it.
        std::ofstream(extra / "level" / (std::to_string(kTimedLevel) + ".txt")) << timed;
        std::ofstream(extra / "level" / (std::to_string(kBrokenLevel) + ".txt"))
            << "MODE 2\nSIZE eleven/two\n";
        // Set once both files are written. From here on 901 and 902 load by number like the
        // shipped levels, which stay readable, as the rows for levels 1 to 3 rely on.
        engine::Resources::SetGeneratedRoot(extra.path());
        dialog = dynamic_cast<UIPanelMenuPlay*>(Add(PrefabPath::UIPANEL_MENUPLAY).get());
        Add(PrefabPath::UIPANEL_LIFESHOP);
        Add(PrefabPath::UIPANEL_GEMSHOP);
        // Drops what the setup logged, so that the error counts in the tests start from zero.
        logs.Clear();
    }
    // The root is engine-wide and would outlast the fixture. The destructor body runs before the
    // members are destroyed, so the engine stops pointing at the extra folder while that folder
    // object still exists.
    ~UIPanelMenuPlayTest() override { engine::Resources::SetGeneratedRoot(previousGenerated); }

    /// The player chose `level` on the map.
    void Choose(int level) {
        // The level has to be stored before the status is announced: the announcement shows the
        // dialog, which reads the chosen level at that moment. In the other order it would show
        // the previous choice.
        Data().setCurrentLevel(level);
        events->setGameStatus(GameState::GameStart);
    }
    int LitStars() const {
        return static_cast<int>(std::count_if(dialog->stars.begin(), dialog->stars.end(),
                                              [](const auto& star) { return star->activeSelf(); }));
    }
    /// The item each shown target slot pictures, in slot order.
    std::vector<std::shared_ptr<engine::Sprite>> ShownTargets() const {
        // Hidden slots are left out, so a position in the result is not a slot number: with the
        // first slot hidden, entry 0 is the picture of the second.
        std::vector<std::shared_ptr<engine::Sprite>> shown;
        for (const auto& slot : dialog->power_item)
            if (slot->activeSelf())
                shown.push_back(slot->transform()
                                    .GetChild(1)
                                    ->gameObject()
                                    .GetComponent<engine::Image>()
                                    ->sprite);
        return shown;
    }
    // The number is used directly as a zero-based index into itemKinds and has to be below its
    // size.
    std::shared_ptr<engine::Sprite> Item(int number) const {
        return GameEditorBase::Instance()->itemKinds[static_cast<size_t>(number)].sprite;
    }

    const std::filesystem::path previousGenerated;
    testing_support::TempFolder extra;
    engine::Ref<engine::GameObject> catalogue;
    UIPanelMenuPlay* dialog = nullptr;
};

// One level and what the dialog should show for it. The name becomes part of the test's name, so
// it must be unique and hold only letters and digits. Since items and slotX both describe the
// shown slots, they need the same length.
struct FillCase {
    const char* name;
    int level;
    int storedStars;
    const char* limitName;
    const char* limit;
    const char* target;
    std::vector<int> items;    // the catalogue numbers pictured in the slots
    std::vector<float> slotX;  // where the shown slots stand, in slot order
};

class UIPanelMenuPlayFill : public UIPanelMenuPlayTest,
                            public ::testing::WithParamInterface<FillCase> {};

TEST_P(UIPanelMenuPlayFill, ShowsTheChosenLevel) {
    const FillCase& c = GetParam();
    ASSERT_TRUE(dialog);
    // Stored before the dialog opens, because the stars are filled in when it is shown.
    Data().setLevelStars(c.level, c.storedStars);
    Choose(c.level);
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_MENUPLAY));
    EXPECT_EQ(TextOf(*dialog, "Headline/text_level"), "Level: " + std::to_string(c.level));
    EXPECT_EQ(LitStars(), c.storedStars);
    EXPECT_EQ(TextOf(*dialog, "MoveText/TargetLevelText"), c.limitName);
    EXPECT_EQ(TextOf(*dialog, "MoveText/text_move"), c.limit);
    EXPECT_EQ(TextOf(*dialog, "TargetText/TargetLevelText"), c.target);
    std::vector<std::shared_ptr<engine::Sprite>> expected;
    for (int item : c.items) expected.push_back(Item(item));
    // This compares shared pointers, so a slot must hold the very sprite object of the catalogue;
    // an equal-looking copy would not pass.
    EXPECT_EQ(ShownTargets(), expected);
    std::vector<float> x;
    for (const auto& slot : dialog->power_item)
        if (slot->activeSelf())
            x.push_back(slot->GetComponent<engine::RectTransform>()->anchoredPosition().x);
    EXPECT_EQ(x, c.slotX) << "the shown slots stand centred under the target";
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

// A single slot stands at x = 0, and two stand at -95 and 95, so their middle is 0 as well. The
// timed row expects the same pictures and places as level 2, from which it was made: the empty
// entry in front must not shift the row.
INSTANTIATE_TEST_SUITE_P(
    Levels, UIPanelMenuPlayFill,
    ::testing::Values(
        FillCase{"TopRow", 1, 0, "MOVES：", "11", "Level target: destory top ball", {11}, {0}},
        FillCase{"Animals", 2, 2, "MOVES：", "10", UIPanelMenuPlay::kTargetText, {1, 5}, {-95, 95}},
        FillCase{"ThreeStars", 3, 3, "MOVES：", "20", "Level target: destory top ball", {11}, {0}},
        // The empty entry keeps its slot hidden; the next entry still has its own slot.
        FillCase{"Timed",
                 kTimedLevel,
                 1,
                 "TIME：",
                 "60",
                 UIPanelMenuPlay::kTargetText,
                 {1, 5},
                 {-95, 95}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIPanelMenuPlayTest, NamesLevelZeroBeforeAnyLevelWasChosen) {
    ASSERT_TRUE(dialog);
    ASSERT_FALSE(engine::Engine::current().settings().HasKey(PlayerData::kOpenLevelKey));
    // Announced directly, not through Choose, which would store a level first. The number shown is
    // then 0, while the limit of 11 is the one that the first level shows in the table above.
    events->setGameStatus(GameState::GameStart);
    EXPECT_EQ(TextOf(*dialog, "Headline/text_level"), "Level: 0");
    // The level played is still the first one.
    EXPECT_EQ(TextOf(*dialog, "MoveText/text_move"), "11");
}

TEST_F(UIPanelMenuPlayTest, ReadsTheLevelOnlyWhileShown) {
    ASSERT_TRUE(dialog);
    Data().setCurrentLevel(2);
    // Reading a level puts a new MapData object in place, so an unchanged pointer means that
    // nothing was read. Holding the old object here also keeps its address from being reused by a
    // new one, which would make the comparison misleading.
    const std::shared_ptr<MapData> before = MapManager::Instance()->mapData;
    // Every press on the map refreshes every panel, the hidden dialog too.
    Panels().UpdatePanel();
    // A change of the gems is a second way to a refresh, through the record's own announcement.
    Data().AddGems(10);
    EXPECT_EQ(MapManager::Instance()->mapData, before) << "a hidden dialog read the level";
    EXPECT_EQ(TextOf(*dialog, "Headline/text_level"), "Level: 0") << "as the template has it";

    events->setGameStatus(GameState::GameStart);
    const std::shared_ptr<MapData> shown = MapManager::Instance()->mapData;
    EXPECT_NE(shown, before);
    EXPECT_EQ(TextOf(*dialog, "Headline/text_level"), "Level: 2");
    // A refresh while it is shown reads the level again: the choice may have changed.
    Data().setCurrentLevel(3);
    Panels().UpdatePanel();
    EXPECT_EQ(TextOf(*dialog, "Headline/text_level"), "Level: 3");
    EXPECT_EQ(TextOf(*dialog, "MoveText/text_move"), "20");

    Press(*dialog, "btn_close");
    // Taken after the dialog is closed. Level 1 is then chosen and the panels are refreshed, yet
    // both the pointer and the label for level 3 must stay.
    const std::shared_ptr<MapData> closed = MapManager::Instance()->mapData;
    Data().setCurrentLevel(1);
    Panels().UpdatePanel();
    EXPECT_EQ(MapManager::Instance()->mapData, closed);
    EXPECT_EQ(TextOf(*dialog, "Headline/text_level"), "Level: 3");
}

TEST_F(UIPanelMenuPlayTest, ALevelThatCannotBeReadShowsNoTargetAndOneErrorLine) {
    ASSERT_TRUE(dialog);
    Choose(2);  // a level with targets first, so that stale slots would show
    Panels().HideUIPanel(PrefabPath::UIPANEL_MENUPLAY);
    logs.Clear();
    // Two ways to fail: 902 has a file whose SIZE is not made of numbers, and 999 has no file
    // among those written here. The dialog must still open with the number chosen.
    for (int level : {kBrokenLevel, 999}) {
        SCOPED_TRACE(level);
        Choose(level);
        EXPECT_TRUE(Shown(PrefabPath::UIPANEL_MENUPLAY));
        EXPECT_EQ(TextOf(*dialog, "Headline/text_level"), "Level: " + std::to_string(level));
        EXPECT_TRUE(ShownTargets().empty());
        EXPECT_EQ(Count(engine::LogLevel::Error, ""), 1);
        Panels().HideUIPanel(PrefabPath::UIPANEL_MENUPLAY);
        // Cleared in each round, so that the count of one error holds for that level alone.
        logs.Clear();
    }
}

TEST_F(UIPanelMenuPlayTest, PlayWithoutLivesOpensTheLifeShopAndStaysOnTheMap) {
    ASSERT_TRUE(dialog);
    Data().setLifes(0);
    Choose(2);
    int levelAnnounced = 0;
    // Subscribed before the press, so the announcement is not missed. It is declared after the
    // counter and thus destroyed before it, while the integer that the lambda refers to still
    // exists.
    engine::Subscription heard = GameEvent::OnStatus.Subscribe(
        [&](GameState state) { levelAnnounced += state == GameState::Level; });
    Press(*dialog, "btn_play");
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_MENUPLAY));
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_LIFESHOP));
    engine::Ref<BaseUI> shop = Panels().GetBaseUI(PrefabPath::UIPANEL_LIFESHOP);
    EXPECT_EQ(shop->transform().GetSiblingIndex(), shop->transform().parent()->childCount() - 1)
        << "the shop replaces the dialog on top";
    // The status becomes Level even without a life, so it cannot tell whether play went ahead. The
    // type of the current scene does, which is why both are checked.
    EXPECT_EQ(events->GameStatus(), GameState::Level);
    EXPECT_EQ(levelAnnounced, 1);
    EXPECT_FALSE(dynamic_cast<GameScene*>(manager->currentScene.get()))
        << "no level without a life";
}

TEST_F(UIPanelMenuPlayTest, PlayWithALifeGoesIntoTheLevelAndCloseBackToTheMap) {
    ASSERT_TRUE(dialog);
    Data().setLifes(1);
    Choose(2);
    Press(*dialog, "btn_close");
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_MENUPLAY));
    EXPECT_EQ(events->GameStatus(), GameState::Level);
    EXPECT_FALSE(dynamic_cast<GameScene*>(manager->currentScene.get()));

    // Chosen again because closing has hidden the dialog and moved the status on to Level.
    Choose(2);
    Press(*dialog, "btn_play");
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_MENUPLAY));
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_LIFESHOP));
    EXPECT_EQ(events->GameStatus(), GameState::Level);
    // No frame is stepped after the press, so the change of scene has to happen within it.
    EXPECT_TRUE(dynamic_cast<GameScene*>(manager->currentScene.get()));
    EXPECT_EQ(Data().lifes(), 1) << "a life is spent only on giving up";
}

// With ZOOPOP_DIALOG_SHOTS naming a folder, the picture is kept there as level_start.png.
TEST_F(UIPanelMenuPlayTest, FitsTheSmallestWindowReadablyAndDraws) {
    ASSERT_TRUE(dialog);
    Data().setLevelStars(2, 2);
    Choose(2);
    // A second of frames passes before anything is measured or drawn, so that the rectangles are
    // those of the settled dialog.
    engine.RunFor(1);
    EXPECT_EQ(dialog->defaultButton, "btn_play");
    for (const char* button : {"btn_play", "btn_close"}) {
        SCOPED_TRACE(button);
        const engine::Rect r = ScreenRect(*dialog, button);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, 540);
        EXPECT_LE(r.y + r.height, 960);
        // The smaller side counts, so a wide but flat button fails too.
        EXPECT_GE(std::min(r.width, r.height), kSmallestTouch);
    }
    // Font sizes are in the units of a layout 1920 high, and this factor turns them into window
    // pixels. A panel filling the 960 pixel window gives 0.5, so a font size of 36 comes to 18
    // pixels and just passes.
    const float scale = dialog->GetComponent<engine::RectTransform>()->screenRect().height / 1920;
    // With a scale of zero each label would fail with a misleading size, so the test stops here
    // instead.
    ASSERT_GT(scale, 0);
    for (engine::Text* text : dialog->gameObject().GetComponentsInChildren<engine::Text>()) {
        // A label without text draws nothing, so its font size has no bearing on legibility.
        if (text->text.empty()) continue;
        EXPECT_GE(static_cast<float>(text->fontSize) * scale, kSmallestText) << text->text;
    }
    EXPECT_TRUE(testing_support::SaveDialogShot(engine, "level_start"));
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace game
