// The pause, the warning and the hint on a small phone screen: every button on screen and
// large enough for a finger, and Return set to the safe answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/foundation/prefab_path.h"
#include "tests/game/ui/shipped_panels_fixture.h"

namespace game {
namespace {

// A finger is about 7 mm: at 540 x 960 on a phone that is some 60 pixels.
constexpr float kSmallestTouch = 56;

class PlayDialogsLayoutTest : public testing::ShippedPanelTest {};

TEST_F(PlayDialogsLayoutTest, EveryButtonIsOnScreenAndLargeEnoughAtTheSmallestSize) {
    struct Case {
        const char* path;
        std::vector<std::string> buttons;
        std::string defaultButton;
    };
    for (const Case& c :
         {Case{PrefabPath::UIPANEL_PAUSE, {"btn_resume", "btn_quit"}, "btn_resume"},
          Case{PrefabPath::UIPANEL_WARNING, {"btn_no", "btn_yes", "btn_close"}, "btn_no"},
          Case{PrefabPath::UIPANEL_TUTORIAL, {"btn_close"}, "btn_close"},
          Case{PrefabPath::UIPANEL_SETTING,
               {"btn_save", "btn_close", "btn_music", "btn_sound"},
               "btn_save"}}) {
        SCOPED_TRACE(c.path);
        engine::Ref<BaseUI> panel = Panels().ShownPanel(c.path);
        ASSERT_TRUE(panel);
        engine.Run(60);  // real frames: the board may be frozen
        EXPECT_EQ(panel->defaultButton, c.defaultButton);
        for (const std::string& button : c.buttons) {
            SCOPED_TRACE(button);
            const engine::Rect r = ScreenRect(*panel, button);
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.width, 540);
            EXPECT_LE(r.y + r.height, 960);
            EXPECT_GE(std::min(r.width, r.height), kSmallestTouch);
            EXPECT_TRUE(Child(*panel, button).GetComponent<engine::Button>());
        }
        panel->Hide();
    }
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace game
