#include "game/ui/ui_panel_reward.h"

#include <charconv>
#include <utility>

#include "game/foundation/prefab_path.h"

namespace game {

namespace {

// The entry of `values`, or the empty value when the template has fewer.
template <class T>
T At(const std::vector<T>& values, size_t index) {
    return index < values.size() ? values[index] : T{};
}

}  // namespace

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
    if (showItemName.empty() || ec != std::errc() || ptr != end) {
        engine::Log::Error("UIPanelReward: no reward item '" + showItemName + "'");
        return;
    }
    SetIconSprite(item);
}

void UIPanelReward::SetIconSprite(int i) {
    if (i < 0 || static_cast<size_t>(i) >= sprites.size()) {
        engine::Log::Error("超出长度");
        return;
    }
    const auto index = static_cast<size_t>(i);
    if (icon) icon->sprite = sprites[index];
    if (text_title) text_title->text = At(strings_titel, index);
    if (text_Info) text_Info->text = At(strings_info, index);
}

}  // namespace game
