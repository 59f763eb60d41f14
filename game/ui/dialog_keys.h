#pragma once

#include <string>

#include "engine/api.h"
#include "game/ui/base_ui.h"

namespace game {

/// The desktop keys of the dialogs, on a persistent object of the start scene.
/// Escape presses the top-most shown panel's cancel button (close, resume, "no") and pauses a
/// level in play when no dialog shows. Return presses the default button of the top-most shown
/// panel. F11 switches between the window and the full screen, and M the sound and music on or off,
/// anywhere.
class DialogKeys : public engine::Behaviour {
public:
    void Update() override;

    /// Clicks the top panel's `cancelButton` (the pause resumes, its confirmation answers "no",
    /// a shop or the settings close), or pauses while play is on and no dialog shows. Anywhere
    /// else nothing.
    void OnEscape();
    /// Clicks the top panel's `defaultButton`; nothing when it names none.
    void OnReturn();
    /// Turns music and sound off when either is on, else both on: the stored switches of the
    /// settings dialog, and the sound player's channels at once.
    void OnMute();

    /// True while a pooled panel shows that takes the keys from play: any but the HUD, its
    /// captions and the first level's hint.
    static bool DialogShown();
    /// True while Return has a button to press: the top panel names a default one (the first
    /// level's hint does, and play goes on beneath it).
    static bool ReturnTaken();

    /// The shown pooled panel drawn above the others; none when no panel shows.
    static engine::Ref<BaseUI> TopPanel();
    /// Clicks the button at `path` of the panel as a touch would: its action, its sound and the
    /// refresh run, and a button that is not interactable does nothing. False without a button.
    static bool Click(BaseUI& panel, const std::string& path);
};

}  // namespace game
