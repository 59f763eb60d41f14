// The map's top bar: the lives with the wait for the next one, the gems, the ways into the
// shops and the settings, over a map that stays in reach.

#include "game/ui/ui_panel_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/ui/life_countdown.h"
#include "tests/game/ui/dialog_fixture.h"
#include "tests/support/dialog_shot.h"

namespace game {
namespace {

// A finger is about 7 mm: at 540 x 960 on a phone that is some 60 pixels.
constexpr float kSmallestTouch = 56;
// An hour, a minute and five seconds.
constexpr float kHourMinuteFive = 3725;

// One row of the countdown table: the inputs and the text expected for them. An empty optional
// means that no countdown is shown, which is different from an empty text.
struct CountdownCase {
    int lifes;
    float rest;
    bool withHours;
    std::optional<std::string> shown;
};

TEST(LifeCountdown, ShowsTheWaitBelowTheCapAndNothingAtIt) {
    constexpr int kCap = 5;
    for (const CountdownCase& c : {
             // 3725 s is 62 * 60 + 5, so without hours the minutes run past 59 and read 62:05.
             // With hours it is 3600 + 2 * 60 + 5, or 01:02:05. The 59.9 s row shows that
             // fractions are cut off, not rounded up to 01:00. At or above the cap the remaining
             // time no longer matters.
             CountdownCase{4, kHourMinuteFive, false, "62:05"},
             CountdownCase{4, kHourMinuteFive, true, "01:02:05"},
             CountdownCase{0, 59.9f, false, "00:59"},
             CountdownCase{kCap, kHourMinuteFive, false, std::nullopt},
             CountdownCase{kCap, 0, true, std::nullopt},
             CountdownCase{kCap + 1, 12, false, std::nullopt},
         })
        EXPECT_EQ(LifeCountdown(c.lifes, kCap, c.rest, c.withHours), c.shown)
            << c.lifes << " lives, " << c.rest << " s";
}

class UIPanelMapTest : public testing::DialogTest {
protected:
    // The two shops and the settings are added along with the bar, so that its buttons have panels
    // to open. Only the bar itself is shown.
    UIPanelMapTest() {
        // The cast gives null when the prefab does not carry a UIPanelMap. The tests therefore
        // assert bar before they use it, and the constructor shows the panel only if it is set.
        bar = dynamic_cast<UIPanelMap*>(Add(PrefabPath::UIPANEL_MAP).get());
        Add(PrefabPath::UIPANEL_LIFESHOP);
        Add(PrefabPath::UIPANEL_GEMSHOP);
        Add(PrefabPath::UIPANEL_SETTING);
        if (bar) Panels().ShownPanel(PrefabPath::UIPANEL_MAP);
    }
    // Reads a label of the bar. This name hides the base fixture's Shown, which tells whether a
    // panel is visible, so the tests below have to write DialogTest::Shown for that one.
    std::string Shown(const char* path) { return TextOf(*bar, path); }

    UIPanelMap* bar = nullptr;
};

TEST_F(UIPanelMapTest, CountsDownEachFrameBelowTheCapAndSaysFullAtIt) {
    ASSERT_TRUE(bar);
    Data().setLifes(3);
    // The timer is set without a panel refresh, so the text can only come from the frame that
    // follows.
    Data().setRestLifeTimer(kHourMinuteFive);
    engine.Step(1.0f / 60);
    EXPECT_EQ(Shown("top/Lifes/Image/text_time"), "62:05");
    EXPECT_EQ(Data().timeForReps, "62:05");
    Data().setRestLifeTimer(61);
    engine.Step(1.0f / 60);
    EXPECT_EQ(Shown("top/Lifes/Image/text_time"), "01:01") << "redrawn every frame";

    // Emptied first, because it would otherwise still hold the last time. If the bar also stored
    // its full text here, the check below would see it.
    Data().timeForReps.clear();
    Data().setLifes(Data().CapOfLife);
    engine.Step(1.0f / 60);
    EXPECT_EQ(Shown("top/Lifes/Image/text_time"), UIPanelMap::kFullText);
    EXPECT_EQ(Data().timeForReps, "") << "only a time is kept";
}

TEST_F(UIPanelMapTest, ShowsTheLivesAndGemsAndFollowsTheirChanges) {
    ASSERT_TRUE(bar);
    Data().setLifes(5);
    Data().setGems(40);
    Panels().UpdatePanel();
    EXPECT_EQ(Shown("top/Lifes/Image/text_life"), "5");
    EXPECT_EQ(Shown("top/Gems/Image/text_gems"), "40");
    // The record's own announcements redraw the bar: no refresh is asked for here.
    Data().SpendLife(1);
    EXPECT_EQ(Shown("top/Lifes/Image/text_life"), "4");
    Data().AddGems(1000);
    EXPECT_EQ(Shown("top/Gems/Image/text_gems"), "1040");
}

struct AddLifeCase {
    int lifes;
    bool shopOpens;
};

// Derives from the bar's fixture to reuse its panels and adds only the number of lives as a
// parameter.
class UIPanelMapAddLife : public UIPanelMapTest,
                          public ::testing::WithParamInterface<AddLifeCase> {};

TEST_P(UIPanelMapAddLife, OpensTheLifeShopOnlyBelowTheCap) {
    ASSERT_TRUE(bar);
    Data().setLifes(GetParam().lifes);
    Press(*bar, "top/Lifes/Image/btn_add");
    EXPECT_EQ(DialogTest::Shown(PrefabPath::UIPANEL_LIFESHOP), GetParam().shopOpens);
    // The add buttons for lives and for gems share the name btn_add under different parents, so
    // this also catches a press wired to the wrong shop.
    EXPECT_FALSE(DialogTest::Shown(PrefabPath::UIPANEL_GEMSHOP));
}

// The rows sit on both sides of the limit: 5 is the cap and 6 is above it, so the shop stays shut,
// while 4 and 0 open it.
INSTANTIATE_TEST_SUITE_P(Lives, UIPanelMapAddLife,
                         ::testing::Values(AddLifeCase{5, false}, AddLifeCase{6, false},
                                           AddLifeCase{4, true}, AddLifeCase{0, true}));

TEST_F(UIPanelMapTest, TheGemButtonOpensTheGemShopAndTheCogTheSettings) {
    ASSERT_TRUE(bar);
    Press(*bar, "top/Gems/Image/btn_add");
    EXPECT_TRUE(DialogTest::Shown(PrefabPath::UIPANEL_GEMSHOP));
    // Closed again before the cog is pressed, so that the last check can tell whether the cog
    // opened the gem shop too.
    Panels().HideUIPanel(PrefabPath::UIPANEL_GEMSHOP);
    Press(*bar, "btn_setting");
    EXPECT_TRUE(DialogTest::Shown(PrefabPath::UIPANEL_SETTING));
    EXPECT_FALSE(DialogTest::Shown(PrefabPath::UIPANEL_GEMSHOP));
}

TEST_F(UIPanelMapTest, IsFingerSizedAtTheSmallestWindowAndLeavesTheMapInReach) {
    ASSERT_TRUE(bar);
    Data().setLifes(2);
    // 754 s is 12 * 60 + 34. With 2 lives the bar is measured and drawn while it shows a running
    // time, not the full text.
    Data().setRestLifeTimer(754);
    Panels().UpdatePanel();
    engine.RunFor(1);  // the bar's opening has played
    for (const char* button :
         {"top/Lifes/Image/btn_add", "top/Gems/Image/btn_add", "btn_setting"}) {
        const engine::Rect r = ScreenRect(*bar, button);
        EXPECT_GE(r.width, kSmallestTouch) << button;
        EXPECT_GE(r.height, kSmallestTouch) << button;
        EXPECT_GE(r.x, 0) << button;
        EXPECT_LE(r.x + r.width, 540) << button;
    }
    // Below the bar a touch reaches the map.
    for (const engine::Vector2 point :
         {engine::Vector2{270, 480}, engine::Vector2{60, 120}, engine::Vector2{480, 800}})
        EXPECT_EQ(engine::EventSystem::RaycastAt(point), nullptr) << point.x << "," << point.y;
    EXPECT_TRUE(testing_support::SaveDialogShot(engine, "map_bar"));
    // Checked after the picture is taken, so that errors logged while drawing count as well.
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace game
