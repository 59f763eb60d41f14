/*
 * Checks the warning dialog, which stops time while it waits for an answer. Refusing or closing
 * hides it, restores the time scale and keeps the lives, while accepting costs one life. The
 * fixture initialises DataManager first and then shows the panel, so each test body begins with
 * the dialog already open.
 */
#include "game/ui/ui_panel_warning.h"

#include <gtest/gtest.h>

#include "game/flow/data_manager.h"
#include "game/foundation/prefab_path.h"
#include "tests/game/ui/shipped_panels_fixture.h"

namespace game {
namespace {

class UIPanelWarningTest : public testing::ShippedPanelTest {
protected:
    UIPanelWarningTest() {
        DataManager::Instance()->Init();
        warning = Panels().ShownPanel(PrefabPath::UIPANEL_WARNING);
    }
    bool Shown() const { return warning && warning->gameObject().activeSelf(); }

    engine::Ref<BaseUI> warning;
};

TEST_F(UIPanelWarningTest, NoAndCloseHideItAndLetPlayGoOnWithTheLivesKept) {
    ASSERT_TRUE(dynamic_cast<UIPanelWarning*>(warning.get()));
    const int lives = DataManager::Instance()->lifes();
    for (const char* button : {"btn_no", "btn_close"}) {
        SCOPED_TRACE(button);
        // The first pass finds the dialog open from the constructor; the second needs this call
        // because btn_no has just hidden it.
        Panels().ShownPanel(PrefabPath::UIPANEL_WARNING);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the board waits for the answer";
        Tap(Child(*warning, button));
        EXPECT_FALSE(Shown());
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(DataManager::Instance()->lifes(), lives);
    }
}

TEST_F(UIPanelWarningTest, YesWithoutAGameManagerStillSpendsTheLifeAndSaysWhyItStays) {
    ASSERT_TRUE(warning);
    const int lives = DataManager::Instance()->lifes();
    // Spending is only observable with a life in hand, since the check below expects exactly lives
    // - 1.
    ASSERT_GT(lives, 0);
    Tap(Child(*warning, "btn_yes"));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(DataManager::Instance()->lifes(), lives - 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Count(engine::LogLevel::Error, "UIPanelWarning: no game manager"), 1);
}

}  // namespace
}  // namespace game
