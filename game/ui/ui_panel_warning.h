#pragma once

#include "game/ui/base_ui.h"
#include "game/ui/board_freeze.h"

namespace game {

/// The confirmation of leaving a level from the pause dialog. Like the pause, it holds the
/// board still while it shows.
class UIPanelWarning : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Wires "btn_close", "btn_no" and "btn_yes".
    void Init() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override { freeze.Release(); }

    /// "btn_close", "btn_no": hides the dialog; play goes on.
    void onClickBtnNo();
    /// "btn_yes": hides the dialog, spends a life and leaves the level for the map.
    void onClickBtnYes();

private:
    BoardFreeze freeze;
};

}  // namespace game
