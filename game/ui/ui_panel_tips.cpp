/*
 * Looks the item name up in a fixed table, writes its caption and replays the animator's default
 * state at each Show().
 */
#include "game/ui/ui_panel_tips.h"

#include <array>
#include <utility>

namespace game {
namespace {

// Names are compared exactly, case included: "good" gives "Good", but "Good" as an item finds
// nothing.
constexpr std::array<std::pair<const char*, const char*>, 5> kCaptions = {{
    {"levelComplete", "LevelComplete"},
    {"perfect", "Perfect"},
    {"outofMoves", "Out of Moves"},
    {"good", "Good"},
    {"wonderful", "Wonderful"},
}};

}  // namespace

// An empty result means unknown to Show(), so no caption in the table may be empty.
std::string UIPanelTips::CaptionOf(const std::string& showItemName) {
    for (const auto& [item, caption] : kCaptions)
        if (showItemName == item) return caption;
    return {};
}

void UIPanelTips::Show(std::string showItemName) {
    std::string caption = CaptionOf(showItemName);
    if (caption.empty()) {
        engine::Log::Error("tip 弹窗失败，名称为：" + showItemName);
    } else if (auto info = m_UiUitil().Get("text_info"); info && info->text()) {
        info->text()->text = caption;
    }
    // The name is moved away here, so the lookup and the log must stay above.
    BaseUI::Show(std::move(showItemName));
    // A caption shown again while the last one still shows gets its whole time.
    if (m_Animator && m_Animator->controller)
        m_Animator->Play(m_Animator->controller->states[m_Animator->controller->defaultState].name);
}

void UIPanelTips::Hide() {
    BaseUI::Hide();
}

}  // namespace game
