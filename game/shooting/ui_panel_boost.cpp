/*
 * Fills a boost's picture and texts from the template arrays, then shows the panel. `Show` turns
 * the name into one index that serves all three arrays.
 */
#include "game/shooting/ui_panel_boost.h"

#include <utility>

#include "game/foundation/prefab_path.h"

namespace game {

namespace {

constexpr size_t kBoostCount = 4;

}  // namespace

void UIPanelBoost::Init() {
    BaseUI::Init();
    addListenerForButton("btn_close", PrefabPath::AUDIO_CLIP_BTN, [this] { Hide(); });
}

size_t UIPanelBoost::IndexOf(const std::string& showItemName) {
    BoostType boost = BoostType::ColorBallBoost;
    if (!FromName(showItemName, boost)) return 0;
    const auto index = static_cast<size_t>(boost);
    // A known boost numbered 4 or above also falls back to 0, so the result lies in 0 to 3
    // whatever the name.
    return index < kBoostCount ? index : 0;
}

void UIPanelBoost::Show(std::string showItemName) {
    const size_t index = IndexOf(showItemName);
    // A missing child or a too-short array skips just that part, which keeps what it displayed
    // before.
    if (auto icon = m_UiUitil().Get("icon"); icon && icon->image() && index < sprites.size())
        icon->image()->sprite = sprites[index];
    if (auto info = m_UiUitil().Get("text_info");
        info && info->text() && index < info_strings.size())
        info->text()->text = info_strings[index];
    if (auto title = m_UiUitil().Get("text_titel");
        title && title->text() && index < title_strings.size())
        title->text()->text = title_strings[index];
    BaseUI::Show(std::move(showItemName));
}

}  // namespace game
