/*
 * Tests the game screen in two parts. The star arithmetic is checked from tables through static
 * functions, with no scene. The rest opens the shipped panel on a level record placed in
 * MapManager: Open walks the game state from GameStart to the wanted one, then a test changes the
 * score, charges, boosts or targets, refreshes the panel and reads its children. The managers are
 * singletons that outlive a test, so the fixture's destructor resets the map data and the boost
 * tests end with BoostManager's Init.
 */
#include "game/ui/ui_panel_game.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/foundation/loader.h"
#include "game/foundation/prefab_path.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/map_manager.h"
#include "game/shooting/boost_manager.h"
#include "tests/game/ui/shipped_panels_fixture.h"

namespace game {
namespace {

using Award = UIPanelGame::StarAward;
using Thresholds = std::array<int32_t, 3>;

constexpr Thresholds kLevelOne{850, 1800, 2050};

// StarAwardFor compares the score with the threshold being waited for and gives the star's index
// with the next threshold to wait for. A jump yields one award: at 2100 while waiting for 850 the
// result is star 2 and 999999, and stars 0 and 1 are passed over. The ranges are half open, so
// thresholds of 900, 900 and 2000 leave nothing for star 0, and a score of 900 awards star 1.
TEST(UIPanelGameStars, EachRefreshAwardsOnlyTheHighestThresholdReached) {
    struct Case {
        const char* what;
        float score;
        Thresholds t;
        // The threshold whose star is still due; 999999 once the third star is out, which also
        // serves as the upper end of the third range.
        float soundScore;
        std::optional<Award> award;
    };
    const Case cases[] = {
        {"below the first threshold", 849, kLevelOne, 850, std::nullopt},
        {"exactly the first threshold", 850, kLevelOne, 850, Award{0, 1800}},
        {"the first star already awarded", 1000, kLevelOne, 1800, std::nullopt},
        {"the second threshold", 1800, kLevelOne, 1800, Award{1, 2050}},
        {"a jump from below the first to the third", 2100, kLevelOne, 850, Award{2, 999999}},
        {"a jump from the first to the third", 2050, kLevelOne, 1800, Award{2, 999999}},
        {"every star awarded", 5000, kLevelOne, 999999, std::nullopt},
        {"a score of 999999 never awards the third", 999999, kLevelOne, 850, std::nullopt},
        {"equal thresholds leave the first range empty",
         900,
         {900, 900, 2000},
         900,
         Award{1, 2000}},
        // What a panel that had not read its level would do: a star at once.
        {"unread thresholds of 0", 0, {0, 0, 0}, 0, Award{2, 999999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UIPanelGame::StarAwardFor(c.score, c.t, c.soundScore), c.award);
    }
}

TEST(UIPanelGameStars, TheMarksSitAtTheirShareOfTheBarFromItsCentre) {
    struct Case {
        int32_t threshold, t3;
        float width, x;
    };
    const Case cases[] = {
        {850, 2050, 360, 360 * 0.41f - 180},  // 41 %, truncated
        {1800, 2050, 360, 360 * 0.87f - 180},
        {2050, 2050, 360, 180},
        {0, 2050, 360, -180},
        {1, 3, 100, -17},     // 33 %
        {850, 0, 360, -180},  // no third threshold: at the left end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.threshold) + " of " + std::to_string(c.t3));
        EXPECT_NEAR(UIPanelGame::StarMarkX(c.threshold, c.t3, c.width), c.x, 1e-3);
    }
}

TEST(UIPanelGameStars, TheBarFillsTowardTheThirdThresholdAndNeverDividesByZero) {
    struct Case {
        float score;
        int32_t t3;
        float value;
    };
    // Covers both ends of the range: 9000 of 2050 is held at 1, and a third threshold of 0 gives 0
    // whether or not there is a score.
    for (Case c : {Case{0, 2050, 0}, Case{1025, 2050, 0.5f}, Case{2050, 2050, 1},
                   Case{9000, 2050, 1}, Case{0, 0, 0}, Case{500, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.score) + " of " + std::to_string(c.t3));
        const float value = UIPanelGame::SliderValue(c.score, c.t3);
        // In floating point 0 / 0 is NaN, so this catches an unguarded division in the row where
        // score and threshold are both 0.
        EXPECT_FALSE(std::isnan(value));
        EXPECT_FLOAT_EQ(value, c.value);
    }
}

/// The shipped game screen on a level record made here, with the real catalogue.
class UIPanelGameTest : public testing::ShippedPanelTest {
protected:
    UIPanelGameTest() {
        DataManager::Instance()->Init();
        DataManager::Instance()->InitLevelData();
        engine::CreateGameObject("GameEvent")->AddComponent<GameEvent>();
        auto editorObject = Loader::InstantilGameObject("Prefabs/Other/GameEditorBase");
        // Stays null when the prefab cannot be loaded; the target test, which reads its sprites,
        // asserts it first.
        editor = editorObject ? editorObject->GetComponent<GameEditorBase>() : nullptr;
        UseLevel(kLevelOne);
    }
    ~UIPanelGameTest() override {
        // An empty record replaces the level, not a null pointer, so whatever reads the map data
        // next still finds one.
        MapManager::Instance()->mapData = std::make_shared<MapData>();
        MapManager::Instance()->targetManager = nullptr;
    }

    // Replaces the whole record. The panel keeps its own copy of what it read, so call this before
    // Open, or before the WaitForPopup state that makes the panel read the level.
    static void UseLevel(const Thresholds& t) {
        auto level = std::make_shared<MapData>();
        level->star_1_number = t[0];
        level->star_2_number = t[1];
        level->star_3_number = t[2];
        MapManager::Instance()->mapData = level;
    }
    /// Makes and shows the panel as the scene is entered, before there is a board; then, when
    /// `boardBuilt`, the board announces itself; then the state is `state`.
    UIPanelGame& Open(GameState state = GameState::GamePlaying, bool boardBuilt = true) {
        SetGameState(GameState::GameStart);
        hud = dynamic_cast<UIPanelGame*>(Panels().ShownPanel(PrefabPath::UIPANEL_GAME).get());
        EXPECT_TRUE(hud);
        // WaitForPopup is the board's announcement: on it the panel takes the thresholds and
        // places its star marks. Without it the panel keeps what it had when it was made.
        if (boardBuilt) SetGameState(GameState::WaitForPopup);
        SetGameState(state);
        engine.Step(1.0f / 60);  // lays the canvas out
        return *hud;
    }
    // This and the helpers below look inside hud, so Open must have run first.
    bool Active(const std::string& path) { return Child(*hud, path).activeSelf(); }
    std::string TextOf(const std::string& path) {
        return Child(*hud, path).GetComponent<engine::Text>()->text;
    }
    // Local to the bar and measured from its centre, so it compares directly with StarMarkX.
    float MarkX(const char* mark) {
        return Child(*hud, std::string("top/progressbar/") + mark).transform().localPosition().x;
    }
    // The width comes from the layout, so it is meaningful only after the frame that Open steps.
    float BarWidth() {
        return Child(*hud, "top/progressbar").GetComponent<engine::RectTransform>()->size().x;
    }

    engine::Ref<GameEditorBase> editor;
    engine::Ref<UIPanelGame> hud;
};

TEST_F(UIPanelGameTest, ItShowsTheScoreAndItsShareOfTheBar) {
    UIPanelGame& panel = Open();
    DataManager::Instance()->setScore(1025);
    panel.UpDate();
    EXPECT_EQ(TextOf("top/text_score"), "1025");
    ASSERT_TRUE(panel.slider);
    EXPECT_FLOAT_EQ(panel.slider->value(), 1025.0f / 2050);
    // The expected place is worked out from the bar's real width, so the test does not depend on
    // the size in the shipped prefab.
    EXPECT_NEAR(MarkX("star_1"), UIPanelGame::StarMarkX(850, 2050, BarWidth()), 1e-3);
    EXPECT_NEAR(MarkX("star_2"), UIPanelGame::StarMarkX(1800, 2050, BarWidth()), 1e-3);
}

TEST_F(UIPanelGameTest, AScreenMadeBeforeTheBoardReadsTheLevelOnceTheBoardIsBuilt) {
    // The scene's first frame: the panel comes before the board has read its level.
    UseLevel({0, 0, 0});
    // Stays in GameStart with no board announced, so the panel has only the zero thresholds to go
    // on.
    UIPanelGame& panel = Open(GameState::GameStart, false);
    panel.UpDate();
    // The condition never holds, so this simply runs 2 seconds, long enough for a wrongly awarded
    // star to wait, fly and land. That is why the landed stars are checked below as well as the
    // flying one.
    StepUntil([] { return false; }, 2);
    EXPECT_FALSE(panel.star->activeSelf()) << "no star for thresholds not yet read";
    for (const engine::Ref<engine::GameObject>& earned : panel.stars)
        EXPECT_FALSE(earned->activeSelf());
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);

    UseLevel(kLevelOne);
    SetGameState(GameState::WaitForPopup);
    // The panel now waits for the first threshold; once a score of 900 passes it, the wait moves
    // on to 1800.
    EXPECT_EQ(panel.soundScore, 850);
    EXPECT_NEAR(MarkX("star_1"), UIPanelGame::StarMarkX(850, 2050, BarWidth()), 1e-3);
    EXPECT_NEAR(MarkX("star_2"), UIPanelGame::StarMarkX(1800, 2050, BarWidth()), 1e-3);
    EXPECT_FALSE(panel.star->activeSelf());

    SetGameState(GameState::GamePlaying);
    DataManager::Instance()->setScore(900);
    panel.UpDate();
    EXPECT_TRUE(panel.star->activeSelf()) << "the first real threshold awards its star";
    EXPECT_EQ(panel.soundScore, 1800);
}

TEST_F(UIPanelGameTest, WithoutAThirdThresholdTheBarStaysEmptyAndTheMarksAtItsLeftEnd) {
    // With nothing to divide by, each share counts as 0 percent, which is half a bar's width left
    // of the centre.
    UseLevel({850, 1800, 0});
    UIPanelGame& panel = Open();
    DataManager::Instance()->setScore(500);
    panel.UpDate();
    EXPECT_EQ(panel.slider->value(), 0);
    EXPECT_NEAR(MarkX("star_1"), -BarWidth() / 2, 1e-3);
    EXPECT_NEAR(MarkX("star_2"), -BarWidth() / 2, 1e-3);
}

TEST_F(UIPanelGameTest, EachBoostButtonShowsItsChargesOrTheAddMark) {
    UIPanelGame& panel = Open();
    struct Case {
        const char* button;
        void (DataManager::*set)(int);
        int charges;
    };
    const Case cases[] = {
        {"bottom/btn_ColorBallBoost", &DataManager::setColorLamb, 2},
        {"bottom/btn_ExtraSwitchBallsBoost", &DataManager::setExtraLamb, 0},
        {"bottom/btn_AimBoost", &DataManager::setAnimLamb, 3},
        {"bottom/btn_DartBoost", &DataManager::setDartLamb, 0},
    };
    DataManager& data = *DataManager::Instance();
    // All four counts are set before the single refresh, and the two that are not zero differ, so
    // a button that reads another boost's count shows up.
    for (const Case& c : cases) (data.*c.set)(c.charges);
    panel.UpDate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string button = c.button;
        EXPECT_EQ(Active(button + "/text_lamb"), c.charges > 0);
        EXPECT_EQ(Active(button + "/img_add"), c.charges <= 0);
        if (c.charges > 0) {
            EXPECT_EQ(TextOf(button + "/text_lamb"), std::to_string(c.charges));
        }
    }
}

TEST_F(UIPanelGameTest, TheCheckMarksFollowTheBoostsArmed) {
    UIPanelGame& panel = Open();
    ASSERT_EQ(panel.checks.size(), 3u);
    ASSERT_EQ(panel.adds.size(), 3u);
    BoostManager& boosts = *BoostManager::Instance();
    // Clears any boost left armed, so that every check mark starts off and every add mark on.
    boosts.Init();
    panel.initCheck();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(panel.checks[i]->activeSelf()) << i;
        EXPECT_TRUE(panel.adds[i]->activeSelf()) << i;
    }
    ASSERT_TRUE(boosts.excuteBoost(BoostType::AimBoost));
    panel.initCheck();
    // Index 1 is the aim boost's place in both lists; its check replaces its add mark while the
    // neighbours stay unchecked.
    EXPECT_TRUE(panel.checks[1]->activeSelf());
    EXPECT_FALSE(panel.adds[1]->activeSelf());
    EXPECT_FALSE(panel.checks[0]->activeSelf());
    EXPECT_FALSE(panel.checks[2]->activeSelf());
    boosts.Init();
}

TEST_F(UIPanelGameTest, ABoostButtonDoesNothingOutsidePlayAndTheStart) {
    // The shop is made and hidden beforehand, so the rows test whether a tap shows it and not
    // whether it can be loaded.
    Panels().addUIPanelInCuretnSceneAndInit(PrefabPath::UIPANEL_BOOSTSHOP);
    Panels().GetBaseUI(PrefabPath::UIPANEL_BOOSTSHOP)->Hide();
    UIPanelGame& panel = Open();
    BoostManager& boosts = *BoostManager::Instance();
    auto shopShown = [] {
        auto shop = UIPanelManager::Instance()->GetBaseUI(PrefabPath::UIPANEL_BOOSTSHOP);
        return shop && shop->gameObject().activeSelf();
    };
    struct Case {
        GameState state;
        int charges;
        bool armed, shop;
    };
    // With a charge, GamePlaying and GameStart arm the boost; with none, GamePlaying opens the
    // shop. In the other states a tap does neither, whether a charge is held or not.
    const Case cases[] = {
        {GameState::BlockedGame, 1, false, false}, {GameState::GamePause, 1, false, false},
        {GameState::OutOfMoves, 0, false, false},  {GameState::WaitForPopup, 0, false, false},
        {GameState::GamePlaying, 1, true, false},  {GameState::GameStart, 1, true, false},
        {GameState::GamePlaying, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.state)) + " with " + std::to_string(c.charges));
        // Each row starts with no boost armed and the shop hidden; otherwise the boost armed in
        // the GameStart row would still be on in the last row, which expects it off.
        boosts.Init();
        Panels().GetBaseUI(PrefabPath::UIPANEL_BOOSTSHOP)->Hide();
        DataManager::Instance()->setAnimLamb(c.charges);
        SetGameState(c.state);
        Tap(Child(panel, "bottom/btn_AimBoost"));
        EXPECT_EQ(boosts.AimBoost(), c.armed);
        EXPECT_EQ(shopShown(), c.shop);
    }
    boosts.Init();
}

TEST_F(UIPanelGameTest, TargetSlotsShowTheTableInOrderAndSkipKeysOfZeroOrLess) {
    ASSERT_TRUE(editor);
    auto target = std::make_shared<TargetManager>(TargetType::ANIMAL);
    // The keys are item kinds and the values what is left to collect. A slot belongs to a position
    // in the table, so key 0 in the middle still occupies slot_1, which is hidden, and key 5 stays
    // in slot_2 without moving up.
    TargetCounts& counts = target->target->targetInfo();
    counts.TryAdd(3, 12);
    counts.TryAdd(0, 4);
    counts.TryAdd(5, 8);
    MapManager::Instance()->targetManager = target;
    UIPanelGame& panel = Open();
    // Every refresh hides and shows the slots again: their order must hold.
    for (int refresh = 0; refresh < 3; ++refresh) {
        SCOPED_TRACE(refresh);
        panel.UpDate();
        engine::Transform& display = Child(panel, "top/target").transform();
        // Refreshing must reuse the slots: more children would mean that each pass adds new ones.
        ASSERT_EQ(display.childCount(), 3);
        const char* names[] = {"slot_0", "slot_1", "slot_2"};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(display.GetChild(i)->gameObject().name(), names[i]);
        EXPECT_TRUE(Active("top/target/slot_0"));
        EXPECT_FALSE(Active("top/target/slot_1"));
        EXPECT_TRUE(Active("top/target/slot_2"));
        EXPECT_EQ(TextOf("top/target/slot_0/target_text"), "12");
        EXPECT_EQ(TextOf("top/target/slot_2/target_text"), "8");
        auto icon = [&](const char* slot) {
            return Child(panel, std::string("top/target/") + slot + "/target_ico")
                .GetComponent<engine::Image>()
                ->sprite;
        };
        // The key is also the index into the editor's itemKinds, so slot_0 with key 3 shows the
        // sprite of kind 3.
        EXPECT_EQ(icon("slot_0"), editor->itemKinds[3].sprite);
        EXPECT_EQ(icon("slot_2"), editor->itemKinds[5].sprite);
    }
    // Despite its name this takes one off the count for key 5, from 8 to 7; the label follows at
    // the next refresh.
    target->AddTargetCount(5);
    panel.UpDate();
    EXPECT_EQ(TextOf("top/target/slot_2/target_text"), "7");
}

// Times the flight on two screen sizes. A speed in plain pixels would take about twice as long on
// the screen of double size, so the two times must agree within 0.05 s.
TEST_F(UIPanelGameTest, TheFlyingStarReachesItsPlaceInAboutTheSameTimeOnAnyScreen) {
    double seconds[2] = {};
    const std::array<int, 2> sizes[] = {{1080, 1920}, {540, 960}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sizes[i][0]);
        engine::Screen::SetSize(sizes[i][0], sizes[i][1]);
        UIPanelGame& panel = Open();
        DataManager::Instance()->setScore(900);
        panel.UpDate();
        ASSERT_TRUE(panel.star->activeSelf());
        // Landing is seen when the bar's own first star turns on. A timeout gives -1, which fails
        // the lower bound below.
        seconds[i] = StepUntil([&] { return panel.stars[0]->activeSelf(); }, 5);
        EXPECT_FALSE(panel.star->activeSelf());
        // 0.8 s of wait, then the way from the screen's centre to the bar: well under a second.
        EXPECT_GT(seconds[i], UIPanelGame::kStarWait + 0.2);
        EXPECT_LT(seconds[i], UIPanelGame::kStarWait + 1.0);
        // The pool is emptied and the panel destroyed so that the next Open builds a new one at
        // the other size, with no star earned.
        Panels().ClearUIPool();
        engine::Destroy(panel.gameObject());
        engine.Step(1.0f / 60);
        // The score lives in the DataManager singleton; at 0 the second panel opens below the
        // first threshold, as the first one did.
        DataManager::Instance()->setScore(0);
    }
    EXPECT_NEAR(seconds[0], seconds[1], 0.05);
}

}  // namespace
}  // namespace game
