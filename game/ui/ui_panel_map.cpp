/*
 * Draws the lives, the gems and the wait for the next life on the map's top bar, and opens the
 * shop and settings panels through UIPanelManager. Two methods differ only in case: UpDate()
 * rewrites the counts as well as the countdown, while Update() rewrites the countdown alone. The
 * figures are read from DataManager on each call.
 */
#include "game/ui/ui_panel_map.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/flow/data_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/ui/life_countdown.h"
#include "game/ui/ui_panel_manager.h"
#include "game/ui/uiuitil_data.h"

namespace game {

namespace {

constexpr const char* kLifeText = "top/Lifes/Image/text_life";
constexpr const char* kTimeText = "top/Lifes/Image/text_time";
constexpr const char* kGemText = "top/Gems/Image/text_gems";

}  // namespace

void UIPanelMap::Init() {
    addListenerForButton("top/Lifes/Image/btn_add", PrefabPath::AUDIO_CLIP_BTN,
                         [this] { onClickAddLife(); });
    addListenerForButton("top/Gems/Image/btn_add", PrefabPath::AUDIO_CLIP_BTN, [] {
        UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_GEMSHOP);
    });
    addListenerForButton("btn_setting", PrefabPath::AUDIO_CLIP_BTN, [] {
        UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_SETTING);
    });
    // Kept because the countdown is rewritten every frame; while it is null, ShowCountdown() skips
    // the label.
    if (std::shared_ptr<UIUitilData> child = m_UiUitil().Get(kTimeText)) text_time = child->text();
    BaseUI::Init();
}

void UIPanelMap::onClickAddLife() {
    DataManager& data = *DataManager::Instance();
    // With a cap of 5, 5 lives return here and 4 go on to the shop.
    if (data.lifes() >= data.CapOfLife) return;
    UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_LIFESHOP);
}

void UIPanelMap::UpDate() {
    DataManager& data = *DataManager::Instance();
    // The braced list needs one element type, so lifes() and gems() must return the same type.
    for (const auto& [path, value] :
         {std::pair{kLifeText, data.lifes()}, std::pair{kGemText, data.gems()}}) {
        std::shared_ptr<UIUitilData> child = m_UiUitil().Get(path);
        if (child && child->text()) child->text()->text = std::to_string(value);
    }
    ShowCountdown();
}

void UIPanelMap::Update() {
    ShowCountdown();
}

void UIPanelMap::ShowCountdown() {
    const std::optional<std::string> left = LifeCountdown();
    // The record keeps the time shown; nobody reads it back.
    if (left) DataManager::Instance()->timeForReps = *left;
    if (text_time) text_time->text = left.value_or(kFullText);
}

}  // namespace game
