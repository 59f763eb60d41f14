#pragma once

#include "game/ui/base_ui.h"

namespace game {

/// The banner that opens a level over the settled board; when its animation ends it closes
/// itself and play begins.
class UIPanelPlayBanner : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Shows the banner and plays the banner sound on the interface channel; while the loading
    /// cover is still up, once it has lifted, so that the banner is not played behind it.
    void Show() override;
    /// Called by the banner's animation at its end: hides the banner and lets the player shoot.
    void stop();

private:
    void ShowNow();
};

}  // namespace game
