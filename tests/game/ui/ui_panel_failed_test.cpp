/*
 * Checks that the failed dialog reads the current level anew at each showing: one panel is shown
 * at level 7, then at level 12, and its label must follow.
 */
#include "game/ui/ui_panel_failed.h"

#include <gtest/gtest.h>

#include "tests/game/ui/dialog_fixture.h"

namespace game {
namespace {

using UIPanelFailedTest = testing::DialogTest;

TEST_F(UIPanelFailedTest, NamesTheLevelThatWasLost) {
    engine::Ref<BaseUI> failed = Add(PrefabPath::UIPANEL_FAILED);
    ASSERT_TRUE(failed);
    Data().setCurrentLevel(7);
    Panels().ShownPanel(PrefabPath::UIPANEL_FAILED);
    EXPECT_EQ(TextOf(*failed, "Text/text_level"), "Level:  7");
    Data().setCurrentLevel(12);
    Panels().ShownPanel(PrefabPath::UIPANEL_FAILED);
    EXPECT_EQ(TextOf(*failed, "Text/text_level"), "Level:  12");
}

}  // namespace
}  // namespace game
