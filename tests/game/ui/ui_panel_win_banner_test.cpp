/*
 * Checks that the win banner plays its sound when shown, keeps its ribbon within the screen, and
 * does not change the game state when it ends. The fixture sets the GameWinBanner state before
 * adding the panel, and the last test compares against it.
 */
#include "game/ui/ui_panel_win_banner.h"

#include <gtest/gtest.h>

#include "tests/game/ui/dialog_fixture.h"

namespace game {
namespace {

class UIPanelWInBannerTest : public testing::DialogTest {
protected:
    UIPanelWInBannerTest() {
        events->setGameStatus(GameState::GameWinBanner);
        banner = Add(PrefabPath::UIPANEL_WIN_BANNER);
    }
    engine::Ref<BaseUI> banner;
};

TEST_F(UIPanelWInBannerTest, ShowingPlaysTheBannerSound) {
    ASSERT_TRUE(banner);
    // The player has to exist before the panel is shown, because showing is what triggers the
    // sound.
    SoundManager& sound = MakeSoundPlayer();
    Panels().ShownPanel(PrefabPath::UIPANEL_WIN_BANNER);
    EXPECT_EQ(HeardOnUI(sound), "banner1");
}

TEST_F(UIPanelWInBannerTest, TheRibbonHoldsOnScreenAndItsEndLeavesTheStateAlone) {
    ASSERT_TRUE(banner);
    Panels().ShownPanel(PrefabPath::UIPANEL_WIN_BANNER);
    engine.RunFor(1.2f);
    engine::Rect ribbon = ScreenRect(*banner, "ribbon");
    EXPECT_GE(ribbon.x, 0);
    EXPECT_LE(ribbon.x + ribbon.width, 540);
    // The win sequence, not the banner, moves on to the dialog.
    engine.RunFor(2);
    EXPECT_EQ(events->GameStatus(), GameState::GameWinBanner);
    EXPECT_EQ(Count(engine::LogLevel::Error, "no receiver"), 0);
}

}  // namespace
}  // namespace game
