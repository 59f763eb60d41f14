#pragma once

#include "game/ui/base_ui.h"

namespace game {

/// The banner that closes a won level, between the bonus shots and the win dialog. The win
/// sequence moves on by itself; the banner only shows and sounds.
class UIPanelWInBanner : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Shows the banner and plays the banner sound on the interface channel.
    void Show() override;
    /// Called by the banner's animation at its end; nothing waits on it.
    void stop() {}
};

}  // namespace game
