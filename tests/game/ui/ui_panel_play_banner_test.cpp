/*
 * Checks the banner that comes before play: it sounds when shown, holds on screen, then its own
 * animation hides it and moves the game from GamePlayBanner to GamePlaying. The fixture makes the
 * GameEvent first, then pools the banner hidden, so a test decides when it is shown and in which
 * status.
 */
#include "game/ui/ui_panel_play_banner.h"

#include <gtest/gtest.h>

#include "game/flow/game_event.h"
#include "game/foundation/prefab_path.h"
#include "tests/game/ui/shipped_panels_fixture.h"

namespace game {
namespace {

class UIPanelPlayBannerTest : public testing::ShippedPanelTest {
protected:
    UIPanelPlayBannerTest() {
        events = engine::CreateGameObject("GameEvent")->AddComponent<GameEvent>();
        // A neutral start: the test of the ending sets GamePlayBanner itself, right before the
        // show.
        events->setGameStatus(GameState::WaitForPopup);
        Panels().addUIPanelInCuretnSceneAndInit(PrefabPath::UIPANEL_PLAY_BANNER);
        banner = Panels().GetBaseUI(PrefabPath::UIPANEL_PLAY_BANNER);
        if (banner) banner->Hide();
    }
    bool Shown() const { return banner && banner->gameObject().activeSelf(); }

    GameEvent* events = nullptr;
    engine::Ref<BaseUI> banner;
};

TEST_F(UIPanelPlayBannerTest, ShowingPlaysTheBannerSound) {
    ASSERT_TRUE(banner);
    // Made before the show, so that there is a player to take the sound when the banner appears.
    SoundManager& sound = MakeSoundPlayer();
    Panels().ShownPanel(PrefabPath::UIPANEL_PLAY_BANNER);
    EXPECT_EQ(HeardOnUI(sound), "banner1");
}

TEST_F(UIPanelPlayBannerTest, ItsAnimationEndsTheBannerAndPlayBegins) {
    ASSERT_TRUE(banner);
    events->setGameStatus(GameState::GamePlayBanner);
    Panels().ShownPanel(PrefabPath::UIPANEL_PLAY_BANNER);
    engine.RunFor(1.35f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(events->GameStatus(), GameState::GamePlayBanner);

    // 1.35 seconds have passed and 0.15 more are expected, give or take 0.05, so the banner has to
    // end between 1.45 and 1.55 seconds after it was shown.
    EXPECT_NEAR(StepUntil([this] { return !Shown(); }), 0.15, 0.05);
    EXPECT_EQ(events->GameStatus(), GameState::GamePlaying);
    EXPECT_EQ(Count(engine::LogLevel::Error, "no receiver"), 0);

    // Hidden, it stays hidden and play stays on.
    engine.RunFor(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(events->GameStatus(), GameState::GamePlaying);
}

TEST_F(UIPanelPlayBannerTest, TheRibbonSitsOnScreenWhileTheBannerHolds) {
    ASSERT_TRUE(banner);
    Panels().ShownPanel(PrefabPath::UIPANEL_PLAY_BANNER);
    // Measured at 0.8 seconds, well before the end, against a window 540 pixels wide.
    engine.RunFor(0.8f);
    engine::Rect ribbon = ScreenRect(*banner, "ribbon");
    EXPECT_GE(ribbon.x, 0);
    EXPECT_LE(ribbon.x + ribbon.width, 540);
}

}  // namespace
}  // namespace game
