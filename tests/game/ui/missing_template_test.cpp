// Most panels are asked for before their templates exist: one line each, then quiet.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/ui/panel_fixture.h"

namespace game {
namespace {

using engine::LogLevel;

class MissingTemplateTest : public testing::PanelTest {};

TEST_F(MissingTemplateTest, AMissingTemplateIsLoggedOncePerPathAndSkipped) {
    const std::string first = "Prefabs/UI/UIPanelNotMadeYet";
    const std::string second = "Prefabs/UI/UIPanelNorThisOne";
    for (int i = 0; i < 3; ++i) {
        Panels().addUIPanelInCuretnSceneAndInit(first);
        EXPECT_FALSE(Panels().ShownPanel(first));
        EXPECT_FALSE(Panels().ShownPanel(first, "item"));
    }
    EXPECT_EQ(Count(LogLevel::Error, first), 1);
    EXPECT_EQ(Count(LogLevel::Error, "no panel template at " + first), 1);

    Panels().addUIPanelInCuretnSceneAndInit(second);
    EXPECT_EQ(Count(LogLevel::Error, second), 1);

    EXPECT_TRUE(Panels().uipanelPool.empty());
    EXPECT_EQ(canvas->transform().childCount(), 0);
    // The panels that exist still load.
    Panels().addUIPanelInCuretnSceneAndInit(kTest);
    EXPECT_TRUE(Panels().GetBaseUI(kTest));
}

TEST_F(MissingTemplateTest, ATemplateThatIsThereButRefusedIsStillLoggedEveryTime) {
    // A template without a panel class is a fault of the template, not a panel still to come.
    Panels().ShownPanel(kNoScript);
    Panels().ShownPanel(kNoScript);
    EXPECT_EQ(Count(LogLevel::Error, std::string(kNoScript) + "上没有添加 baseUI脚本"), 2);
}

}  // namespace
}  // namespace game
