/*
 * Turns the item name given to Show() into an index and fills the icon, title and info from three
 * parallel arrays. The panel opens before the name is checked, so a bad name still shows the
 * notice, with whatever it held before.
 */
#include "game/ui/ui_panel_reward.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "game/foundation/prefab_path.h"

namespace game {

void UIPanelReward::Init() {
    addListenerForButton("btn_close", PrefabPath::AUDIO_CLIP_BTN, [this] { Hide(); });
    // The template may name the widgets; else they are the children of those names.
    if (auto child = icon ? nullptr : m_UiUitil().Get("icon")) icon = child->image();
    if (auto child = text_title ? nullptr : m_UiUitil().Get("text_title"))
        text_title = child->text();
    if (auto child = text_Info ? nullptr : m_UiUitil().Get("text_Info")) text_Info = child->text();
}

void UIPanelReward::Show(std::string showItemName) {
    BaseUI::Show(showItemName);
    int item = -1;
    const char* end = showItemName.data() + showItemName.size();
    auto [ptr, ec] = std::from_chars(showItemName.data(), end, item);
    // The parse must use up the whole text: "1x" stops at the x and is refused instead of passing
    // as 1. A number too large for int sets `ec`. "-1" passes here and is turned away by
    // SetIconSprite().
    if (showItemName.empty() || ec != std::errc() || ptr != end) {
        engine::Log::Error("UIPanelReward: no reward item '" + showItemName + "'");
        return;
    }
    SetIconSprite(item);
}

void UIPanelReward::SetIconSprite(int i) {
    // Every array must hold the entry: a picture without its words is no notice.
    const size_t entries = std::min({sprites.size(), strings_titel.size(), strings_info.size()});
    // With 3 sprites but 2 titles and 2 infos, `entries` is 2, so index 2 is refused although it
    // has a picture.
    if (i < 0 || static_cast<size_t>(i) >= entries) {
        engine::Log::Error("超出长度: the reward notice has no entry " + std::to_string(i));
        return;
    }
    const auto index = static_cast<size_t>(i);
    if (icon) icon->sprite = sprites[index];
    if (text_title) text_title->text = strings_titel[index];
    if (text_Info) text_Info->text = strings_info[index];
}

}  // namespace game
