/*
 * Drives the tips popup through the panel manager: the item string passed to ShownPanel picks the
 * caption, and the popup hides itself about a second later. The fixture adds the panel before
 * looking it up, and the tests read back its active state and the text of its text_info child.
 */
#include "game/ui/ui_panel_tips.h"

#include <gtest/gtest.h>

#include <string>

#include "game/foundation/prefab_path.h"
#include "tests/game/ui/shipped_panels_fixture.h"

namespace game {
namespace {

using engine::LogLevel;

class UIPanelTipsTest : public testing::ShippedPanelTest {
protected:
    UIPanelTipsTest() {
        Panels().addUIPanelInCuretnSceneAndInit(PrefabPath::UIPANEL_TIPS);
        tips = Panels().GetBaseUI(PrefabPath::UIPANEL_TIPS);
        // Starts hidden, so a later Shown() is due to ShownPanel. The null check stands here
        // because gtest's ASSERT macros cannot be used in a constructor.
        if (tips) tips->Hide();
    }

    std::string Caption() { return Child(*tips, "text_info").GetComponent<engine::Text>()->text; }
    bool Shown() const { return tips && tips->gameObject().activeSelf(); }

    engine::Ref<BaseUI> tips;
};

TEST_F(UIPanelTipsTest, EachItemShowsItsCaption) {
    ASSERT_TRUE(tips);
    struct Case {
        const char* item;
        const char* caption;
    };
    for (Case c : {Case{"levelComplete", "LevelComplete"}, Case{"perfect", "Perfect"},
                   Case{"outofMoves", "Out of Moves"}, Case{"good", "Good"},
                   Case{"wonderful", "Wonderful"}}) {
        SCOPED_TRACE(c.item);
        tips->Hide();
        Panels().ShownPanel(PrefabPath::UIPANEL_TIPS, c.item);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Caption(), c.caption);
    }
}

TEST_F(UIPanelTipsTest, AnUnknownItemIsLoggedAndKeepsThePreviousCaption) {
    ASSERT_TRUE(tips);
    Panels().ShownPanel(PrefabPath::UIPANEL_TIPS, "good");
    tips->Hide();
    for (const std::string item : {"great", "Good", ""}) {
        SCOPED_TRACE(item);
        Panels().ShownPanel(PrefabPath::UIPANEL_TIPS, item);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Caption(), "Good");
        // With an empty item the searched text is the bare prefix, which the messages for "great"
        // and "Good" contain too: 1 + 1 + 1 = 3.
        EXPECT_EQ(Count(LogLevel::Error, "tip 弹窗失败，名称为：" + item), item.empty() ? 3 : 1);
    }
}

TEST_F(UIPanelTipsTest, TheCaptionShowsForAboutASecondThenHidesItself) {
    ASSERT_TRUE(tips);
    Panels().ShownPanel(PrefabPath::UIPANEL_TIPS, "perfect");
    engine.RunFor(0.9f);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(StepUntil([this] { return !Shown(); }), 0.1, 0.05);
}

TEST_F(UIPanelTipsTest, ACaptionShownAgainGetsItsWholeTime) {
    ASSERT_TRUE(tips);
    Panels().ShownPanel(PrefabPath::UIPANEL_TIPS, "good");
    engine.RunFor(0.7f);
    Panels().ShownPanel(PrefabPath::UIPANEL_TIPS, "perfect");
    EXPECT_EQ(Caption(), "Perfect");
    engine.RunFor(0.7f);
    EXPECT_TRUE(Shown());
    // The second show at 0.7 s must run to 1.7 s, and 1.4 s have passed, leaving 0.3. A timer left
    // over from the first show would have hidden the panel at 1.0 s.
    EXPECT_NEAR(StepUntil([this] { return !Shown(); }), 0.3, 0.05);
}

}  // namespace
}  // namespace game
