/*
 * Checks the tutorial hint: its close button hides it without the time scale having changed, and
 * its hand and dotted arc swing to both sides while it is shown. The fixture adds the panel and
 * hides it, so each test opens it through ShownPanel.
 */
#include "game/ui/ui_panel_tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/foundation/prefab_path.h"
#include "tests/game/ui/shipped_panels_fixture.h"

namespace game {
namespace {

class UIPanelTutorialTest : public testing::ShippedPanelTest {
protected:
    UIPanelTutorialTest() {
        Panels().addUIPanelInCuretnSceneAndInit(PrefabPath::UIPANEL_TUTORIAL);
        tutorial = Panels().GetBaseUI(PrefabPath::UIPANEL_TUTORIAL);
        if (tutorial) tutorial->Hide();
    }
    bool Shown() const { return tutorial && tutorial->gameObject().activeSelf(); }

    engine::Ref<BaseUI> tutorial;
};

TEST_F(UIPanelTutorialTest, CloseHidesItAndLeavesTimeAlone) {
    ASSERT_TRUE(dynamic_cast<UIPanelTutorial*>(tutorial.get()));
    Panels().ShownPanel(PrefabPath::UIPANEL_TUTORIAL);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the hint does not pause the board";
    Tap(Child(*tutorial, "btn_close"));
    EXPECT_FALSE(Shown());
}

TEST_F(UIPanelTutorialTest, TheHandSweepsOverTheCatapultAsAFingerAims) {
    ASSERT_TRUE(tutorial);
    Panels().ShownPanel(PrefabPath::UIPANEL_TUTORIAL);
    engine::Transform& hand = Child(*tutorial, "hand").transform();
    engine::Transform& arc = Child(*tutorial, "arc").transform();
    // The position extremes start out of range so the first sample replaces them; the turns start
    // at 0, so each must really pass to its own side.
    float left = 1e9f, right = -1e9f, turnLeft = 0, turnRight = 0;
    // 150 steps of 1/60 s sample 2.5 s of the animation.
    for (int i = 0; i < 150; ++i) {
        engine.Step(1.0f / 60);
        left = std::min(left, hand.localPosition().x);
        right = std::max(right, hand.localPosition().x);
        // Maps angles above 180 to negative ones, so a reading of 350 counts as -10, a turn the
        // other way.
        const float z = arc.localEulerZ() > 180 ? arc.localEulerZ() - 360 : arc.localEulerZ();
        turnLeft = std::min(turnLeft, z);
        turnRight = std::max(turnRight, z);
    }
    EXPECT_GT(right - left, 120);
    // The dotted way turns with the hand, both ways.
    EXPECT_LT(turnLeft, -5);
    EXPECT_GT(turnRight, 5);
}

}  // namespace
}  // namespace game
