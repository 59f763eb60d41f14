/*
 * Runs the shipped loading panel through its hide, close and open. The fixture loads the prefab
 * through the panel manager, and Play steps the engine until an animation's callback fires, so its
 * result is the measured length of the animation. ScreenRect then tells whether the cover child
 * spans the 540 x 960 screen or has left it. The animation tests call Init and then Show before
 * they play, since Init leaves the panel inactive.
 */
#include "game/ui/loading_panel.h"

#include <gtest/gtest.h>

#include "tests/game/ui/shipped_panels_fixture.h"

namespace game {
namespace {

class LoadingPanelTest : public testing::ShippedPanelTest {
protected:
    LoadingPanelTest() {
        // A panel of another class casts to null, so each test asserts the panel before using it.
        panel = engine::Ref<LoadingPanel>(
            dynamic_cast<LoadingPanel*>(Panels().LoadUIPanel("Prefabs/UI/LoadingPanel").get()));
    }

    /// Plays a state of the cover; the seconds until its callback ran, or -1.
    double Play(const char* state) {
        bool done = false;
        panel->playAnimation(state, [&done] { done = true; });
        return StepUntil([&done] { return done; });
    }

    engine::Ref<LoadingPanel> panel;
};

TEST_F(LoadingPanelTest, InitHidesTheCover) {
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    panel->Init();
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(LoadingPanelTest, CloseCoversTheWholeScreenAndOpenUncoversIt) {
    ASSERT_TRUE(panel);
    panel->Init();
    panel->Show();
    const engine::Rect screen{0, 0, 540, 960};

    EXPECT_NEAR(Play("close"), 0.4, 0.05);
    engine::Rect covered = ScreenRect(*panel, "cover");
    EXPECT_LE(covered.x, screen.x);
    EXPECT_LE(covered.y, screen.y);
    EXPECT_GE(covered.x + covered.width, screen.width);
    EXPECT_GE(covered.y + covered.height, screen.height);
    // It stays closed while the scene loads behind it.
    engine.RunFor(2);
    EXPECT_EQ(ScreenRect(*panel, "cover").y, covered.y);

    EXPECT_NEAR(Play("open"), 0.4, 0.05);
    engine::Rect uncovered = ScreenRect(*panel, "cover");
    // Leaving over the top edge or under the bottom edge both count as uncovered.
    const bool offScreen = uncovered.y + uncovered.height <= 0 || uncovered.y >= screen.height;
    EXPECT_TRUE(offScreen) << uncovered.y;
}

TEST_F(LoadingPanelTest, ACloseAfterAnOpenStartsFromTheTop) {
    ASSERT_TRUE(panel);
    panel->Init();
    panel->Show();
    Play("close");
    Play("open");
    panel->Hide();
    panel->Show();
    EXPECT_NEAR(Play("close"), 0.4, 0.05);
    EXPECT_LE(ScreenRect(*panel, "cover").y, 0);
}

}  // namespace
}  // namespace game
