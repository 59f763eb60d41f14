#pragma once

#include "game/ui/base_ui.h"

namespace game {

/// The title menu: "Play" leads to the level map, "btn_set" opens the settings.
class UIPanelMenu : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    void Init() override;
    /// Leaves for the map, unless a scene change has begun already.
    void onClickPlay();
};

}  // namespace game
