// The pause dialog lists the desktop keys, readable on the smallest window.

#include <gtest/gtest.h>

#include <string>

#include "game/foundation/prefab_path.h"
#include "tests/game/ui/shipped_panels_fixture.h"

namespace game {
namespace {

// Canvas units: 20 pixels at 540 x 960, the size of the game's smallest captions.
constexpr float kSmallestFont = 40;

class DialogKeysListedTest : public testing::ShippedPanelTest {
protected:
    // A missing child or text gives a message naming the path instead of a crash, so a failed
    // search prints what was not found.
    static std::string TextAt(BaseUI& panel, const char* path) {
        engine::Transform* t = panel.transform().Find(path);
        auto* text = t ? t->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<no text at ") + path + ">";
    }
};

TEST_F(DialogKeysListedTest, ThePauseListsEveryKeyOnScreenBelowItsButtons) {
    engine::Ref<BaseUI> pause = Panels().ShownPanel(PrefabPath::UIPANEL_PAUSE);
    ASSERT_TRUE(pause);
    engine.Run(60);  // real frames: the board is frozen, the opening plays in real time
    // The two text blocks are joined into one, and the newline added at the end lets the last line
    // match in the same way as the others.
    const std::string listed =
        TextAt(*pause, "keys/text_play") + "\n" + TextAt(*pause, "keys/text_game") + "\n";
    for (const char* line : {"←/→ aim", "↑ or Return: shoot", "Space: swap", "Esc: pause",
                             "F11: full screen", "M: sound on/off"}) {
        SCOPED_TRACE(line);
        // Searching with the newline attached means that a key followed by more text on the same
        // line is not found. "Space: swap" passes only where the line ends right after "swap".
        EXPECT_NE(listed.find(std::string(line) + "\n"), std::string::npos)
            << "each on a line of its own: " << listed;
    }
    // The rectangle is in screen pixels, and the bounds below are those of the smallest window,
    // 540 x 960.
    const engine::Rect keys = ScreenRect(*pause, "keys");
    EXPECT_GE(keys.x, 0);
    EXPECT_GE(keys.y, 0);
    EXPECT_LE(keys.x + keys.width, 540);
    EXPECT_LE(keys.y + keys.height, 960);
    for (const char* button : {"btn_resume", "btn_quit"}) {
        SCOPED_TRACE(button);
        const engine::Rect b = ScreenRect(*pause, button);
        // The button's y plus its height is its lower edge, so the list may touch it but not
        // overlap it.
        EXPECT_GE(keys.y, b.y + b.height) << "below it (y grows downwards)";
    }
    for (const char* path : {"keys/text_play", "keys/text_game"}) {
        auto* text = pause->transform().Find(path)->GetComponent<engine::Text>();
        EXPECT_GE(text->fontSize, kSmallestFont) << path;
        EXPECT_FALSE(text->raycastTarget) << "the list takes no touch from the board";
    }
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace game
