// Every way out of the end-of-level dialogs leads to the map scene.

#include "game/ui/return_to_map.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/ui/dialog_fixture.h"

namespace game {
namespace {

struct WayOut {
    const char* name;
    const char* panel;
    const char* button;
};

// The dialog fixture supplies the scene and the panels, and each WayOut row becomes a test of its
// own with a fresh fixture, so one button's request cannot satisfy the next row.
class ReturnToMapTest : public testing::DialogTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(ReturnToMapTest, TheButtonAsksForTheMapScene) {
    const WayOut& c = GetParam();
    engine::Ref<BaseUI> panel = Add(c.panel);
    ASSERT_TRUE(panel);
    Panels().ShownPanel(c.panel);
    // Adding and showing the dialog must not ask for the map by itself, or the check after the
    // press would prove nothing about the button.
    ASSERT_FALSE(AskedForMap());
    Press(*panel, c.button);
    EXPECT_TRUE(AskedForMap());
    EXPECT_EQ(Count(engine::LogLevel::Error, "no scene class"), 0);
}

// The row's name becomes the suffix of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, ReturnToMapTest,
    ::testing::Values(WayOut{"win_map", PrefabPath::UIPANEL_WIN, "btn_map"},
                      WayOut{"win_next", PrefabPath::UIPANEL_WIN, "btn_next"},
                      WayOut{"win_restart", PrefabPath::UIPANEL_WIN, "btn_restart"},
                      WayOut{"failed_map", PrefabPath::UIPANEL_FAILED, "btn_map"},
                      WayOut{"failed_restart", PrefabPath::UIPANEL_FAILED, "btn_restart"},
                      WayOut{"congratulation_map", PrefabPath::UIPANEL_CONGRATULATION, "btn_map"},
                      WayOut{"congratulation_restart", PrefabPath::UIPANEL_CONGRATULATION,
                             "btn_restart"}),
    [](const auto& info) { return std::string(info.param.name); });

using ReturnToMapAloneTest = testing::DialogTest;

TEST_F(ReturnToMapAloneTest, WithoutAGameManagerNothingChangesAndTheLogSaysWhy) {
    // ReturnToMap is called directly here, with no dialog, after the manager's object has gone.
    engine::Destroy(&manager->gameObject());
    engine.Step(1.0f / 60);
    ReturnToMap();
    EXPECT_EQ(Count(engine::LogLevel::Error, "no GameManager"), 1);
}

}  // namespace
}  // namespace game
