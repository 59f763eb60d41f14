#pragma once

#include "game/ui/base_ui.h"

namespace game {

/// The first level's hint: a hand on the catapult with the dotted way to the board, and how
/// to aim and fire.
class UIPanelTutorial : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Wires "btn_close".
    void Init() override;
    /// Shows the panel and starts the hand's demonstration from the beginning.
    void Show() override;

    /// "btn_close": hides the hint.
    void onClickBtnClose();
};

}  // namespace game
