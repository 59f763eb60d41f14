#pragma once

#include "game/ui/base_ui.h"

namespace game {

/// The first level's hint: a hand on the catapult with the dotted way to the board, and how
/// to aim and fire. Touches pass through it to the board; the first shot fired closes it.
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
    void OnDestroy() override;

private:
    engine::Subscription firstShot;
};

}  // namespace game
