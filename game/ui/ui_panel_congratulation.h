#pragma once

#include "game/ui/base_ui.h"

namespace game {

/// The message once the last level of the map is won; both of its buttons lead to the map.
class UIPanelCongratulation : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    void Init() override;
};

}  // namespace game
