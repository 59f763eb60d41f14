#pragma once

#include <cstdint>
#include <memory>

#include "engine/api.h"
#include "game/ui/base_ui.h"

namespace game {

/// One slot of the game screen's target display: the icon of a piece to clear and how many are
/// still wanted.
class targetUIItem : public BaseUI {
public:
    /// Activates the slot with that icon on "target_ico" and the count on "target_text".
    void showItem(std::shared_ptr<engine::Sprite> target_ico, int32_t target_number);
};

}  // namespace game
