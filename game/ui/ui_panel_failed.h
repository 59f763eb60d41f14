#pragma once

#include "game/ui/base_ui.h"

namespace game {

/// The dialog of a level given up: names the level and leads back to the map.
class UIPanelFailed : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Wires map and restart; both leave the level for the map.
    void Init() override;
    /// Shows the dialog with the number of the level that was lost.
    void Show() override;
};

}  // namespace game
