#include "game/ui/target_ui_item.h"

#include <string>
#include <utility>

namespace game {

void targetUIItem::showItem(std::shared_ptr<engine::Sprite> target_ico, int32_t target_number) {
    // Not `Show()`: raising the slot above its siblings would reorder the display.
    gameObject().SetActive(true);
    if (auto icon = m_UiUitil().Get("target_ico"); icon && icon->image())
        icon->image()->sprite = std::move(target_ico);
    if (auto text = m_UiUitil().Get("target_text"); text && text->text())
        text->text()->text = std::to_string(target_number);
}

}  // namespace game
