#pragma once

#include "game/ui/base_ui.h"
#include "game/ui/board_freeze.h"

namespace game {

/// The pause dialog. While it shows the board stands still and takes no touch (its backdrop
/// covers the screen); hiding it lets everything go on as it was. The game state is left alone.
class UIPanelPause : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Wires "btn_resume" and "btn_quit".
    void Init() override;
    /// Freezes the board, then shows the panel and restarts its opening animation.
    void Show() override;
    /// Lets the board go on, then hides the panel.
    void Hide() override;
    /// A scene left while paused must not stay frozen.
    void OnDestroy() override { freeze.Release(); }

    /// "btn_resume": hides the dialog.
    void onClickBtnMap();
    /// "btn_quit": hides the dialog and asks for the confirmation.
    void onClickBtnQuit();

    bool paused() const { return freeze.holding(); }

private:
    BoardFreeze freeze;
};

}  // namespace game
