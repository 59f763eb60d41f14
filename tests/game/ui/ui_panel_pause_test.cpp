/*
 * Checks that the pause panel stops game time while it is shown and gives back the scale it found
 * when it is hidden or destroyed. The fixture pools the panel hidden; the tests then show it
 * through the manager or tap its buttons and read engine::Time. The time scale is shared by the
 * whole engine, so a test that sets one by hand puts it back to 1 before it ends.
 */
#include "game/ui/ui_panel_pause.h"

#include <gtest/gtest.h>

#include "game/foundation/prefab_path.h"
#include "tests/game/ui/shipped_panels_fixture.h"

namespace game {
namespace {

class UIPanelPauseTest : public testing::ShippedPanelTest {
protected:
    UIPanelPauseTest() {
        Panels().addUIPanelInCuretnSceneAndInit(PrefabPath::UIPANEL_PAUSE);
        pause = Panels().GetBaseUI(PrefabPath::UIPANEL_PAUSE);
        // A freshly added panel is active without having been shown. It is hidden here so that
        // each test starts with the pause closed.
        if (pause) pause->Hide();
    }
    static bool Shown(const char* path) {
        engine::Ref<BaseUI> panel = Panels().GetBaseUI(path);
        return panel && panel->gameObject().activeSelf();
    }

    engine::Ref<BaseUI> pause;
};

TEST_F(UIPanelPauseTest, ShowingStopsGameTimeAndHidingBringsBackTheScaleItFound) {
    ASSERT_TRUE(dynamic_cast<UIPanelPause*>(pause.get()));
    // 0.5 tells a panel that restores the scale it found from one that simply sets 1.
    for (float before : {1.0f, 0.5f}) {
        SCOPED_TRACE(before);
        engine::Time::setTimeScale(before);
        Panels().ShownPanel(PrefabPath::UIPANEL_PAUSE);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        const double time = engine::Time::timeAsDouble();
        for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
        // Exact equality is intended: at scale 0 thirty frames add nothing at all to the clock.
        EXPECT_EQ(engine::Time::timeAsDouble(), time);
        // Shown twice, it still remembers the scale of before the first.
        Panels().ShownPanel(PrefabPath::UIPANEL_PAUSE);
        // A single hide undoes both shows. Had the second show stored the 0 it found, time would
        // stay stopped here.
        Panels().HideUIPanel(PrefabPath::UIPANEL_PAUSE);
        EXPECT_EQ(engine::Time::timeScale(), before);
    }
    engine::Time::setTimeScale(1);
}

TEST_F(UIPanelPauseTest, AHideWithoutAShowLeavesTimeAlone) {
    ASSERT_TRUE(pause);
    engine::Time::setTimeScale(0.5f);
    // Both ways of hiding meet a panel that has no scale to give back; writing one anyway would
    // overwrite the 0.5.
    Panels().HideUIPanel(PrefabPath::UIPANEL_PAUSE);
    Panels().HideAllPanel();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    engine::Time::setTimeScale(1);
}

TEST_F(UIPanelPauseTest, ItsOpeningPlaysInRealTimeWhileTheBoardIsFrozen) {
    ASSERT_TRUE(pause);
    Panels().ShownPanel(PrefabPath::UIPANEL_PAUSE);
    // One frame in, the board must still be below full size, which tells an opening that plays
    // from one that begins finished.
    engine.Step(1.0f / 60);
    engine::Transform& board = Child(*pause, "board").transform();
    EXPECT_LT(board.localScale().x, 1);
    // Game time stands still: the frames are counted, not the clock.
    engine.Run(30);
    EXPECT_NEAR(board.localScale().x, 1, 1e-4f);
    // Shown again later, it opens again.
    Panels().HideUIPanel(PrefabPath::UIPANEL_PAUSE);
    Panels().ShownPanel(PrefabPath::UIPANEL_PAUSE);
    engine.Step(1.0f / 60);
    EXPECT_LT(board.localScale().x, 1);
}

TEST_F(UIPanelPauseTest, ResumeHidesAndQuitAsksForTheConfirmationWithTheBoardStillHeld) {
    ASSERT_TRUE(pause);
    Panels().ShownPanel(PrefabPath::UIPANEL_PAUSE);
    Tap(Child(*pause, "btn_resume"));
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_PAUSE));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Resuming must not even load the confirmation, so the pool has no entry for it yet.
    EXPECT_FALSE(Panels().GetBaseUI(PrefabPath::UIPANEL_WARNING));

    Panels().ShownPanel(PrefabPath::UIPANEL_PAUSE);
    Tap(Child(*pause, "btn_quit"));
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_PAUSE));
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_WARNING)) << "loaded and pooled on first show";
    // Hiding the pause alone would bring time back to 1. It stays at 0 because the confirmation
    // holds it in turn, and hiding that one releases it.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Panels().HideUIPanel(PrefabPath::UIPANEL_WARNING);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(UIPanelPauseTest, APauseThatGoesWithItsSceneLeavesTimeRunning) {
    ASSERT_TRUE(pause);
    Panels().ShownPanel(PrefabPath::UIPANEL_PAUSE);
    ASSERT_EQ(engine::Time::timeScale(), 0);
    // Destroyed while shown and with no hide before it, so giving time back must not depend on a
    // hide being called.
    engine::Destroy(pause->gameObject());
    engine.Step(1.0f / 60);
    EXPECT_FALSE(pause);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace game
