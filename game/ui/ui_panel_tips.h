#pragma once

#include <string>

#include "game/ui/base_ui.h"

namespace game {

/// The caption over the playfield: a combo ("good", "perfect", "wonderful") or a phase of the
/// level ("outofMoves", "levelComplete"). Its animation hides it again after a moment.
class UIPanelTips : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Sets the caption of the item, then shows the panel; an unknown item is logged and the
    /// panel shows with the caption it had.
    void Show(std::string showItemName) override;
    void Hide() override;
    /// Does nothing: the caption ends by itself.
    void Stop() {}

    /// The caption of an item; empty for a name outside the table.
    static std::string CaptionOf(const std::string& showItemName);
};

}  // namespace game
