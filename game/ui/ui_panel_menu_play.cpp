#include "game/ui/ui_panel_menu_play.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/settings/settings.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data.h"
#include "game/foundation/prefab_path.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/map_manager.h"
#include "game/ui/ui_panel_manager.h"
#include "game/ui/uiuitil_data.h"

namespace game {

namespace {

constexpr const char* kLevelText = "Headline/text_level";
constexpr const char* kLimitName = "MoveText/TargetLevelText";
constexpr const char* kLimitAmount = "MoveText/text_move";
constexpr const char* kTargetName = "TargetText/TargetLevelText";
// A target slot's child that shows the item.
constexpr int kSlotImage = 1;

}  // namespace

void UIPanelMenuPlay::Init() {
    addListenerForButton("btn_close", PrefabPath::AUDIO_CLIP_BTN, [this] { Hide(); });
    addListenerForButton("btn_play", PrefabPath::AUDIO_CLIP_BTN,
                         [this] { Hide([this] { gotoGameScene(); }); });
    BaseUI::Init();
}

void UIPanelMenuPlay::SetText(const char* path, const std::string& text) {
    std::shared_ptr<UIUitilData> child = m_UiUitil().Get(path);
    if (child && child->text()) child->text()->text = text;
}

void UIPanelMenuPlay::UpDate() {
    // Every refresh of the map reaches this dialog; reading the level for a hidden one would
    // read it on each press of any button.
    if (!gameObject().activeSelf()) return;
    DataManager& data = *DataManager::Instance();
    const int level = data.currentLevel();
    ShowStars(data.getLevelStars(level));
    // The headline names what the player chose; before any choice that is 0.
    const int chosen = engine::Engine::current().settings().GetInt(PlayerData::kOpenLevelKey, 0);
    SetText(kLevelText, kHeadline + std::to_string(chosen));

    MapManager& levels = *MapManager::Instance();
    if (!levels.LoadMapData(level)) {
        // The reader has said why; the dialog shows no target rather than another level's.
        for (const engine::Ref<engine::GameObject>& slot : power_item)
            if (slot) slot->SetActive(false);
        return;
    }
    SetText(kLimitName, levels.limitType() == LimitType::TIME ? kTimeText : kMovesText);
    SetText(kLimitAmount, fmt::format("{}", levels.LimitAmount()));
    switch (levels.targetType()) {
        case TargetType::ANIMAL:
        case TargetType::FISH:
            SetText(kTargetName, kTargetText);
            break;
        case TargetType::TOP:
            SetText(kTargetName, kTopTargetText);
            break;
        default:
            break;
    }
    ShowTargets();
}

void UIPanelMenuPlay::ShowStars(int lit) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < lit);
}

void UIPanelMenuPlay::ShowTargets() {
    for (const engine::Ref<engine::GameObject>& slot : power_item)
        if (slot) slot->SetActive(false);
    engine::Ref<GameEditorBase> editor = GameEditorBase::Instance();
    size_t i = 0;
    for (const auto& [key, count] : MapManager::Instance()->targetInfo()) {
        const size_t index = i++;
        if (key == 0 || index >= power_item.size() || !power_item[index]) continue;
        engine::GameObject& slot = *power_item[index];
        slot.SetActive(true);
        if (slot.transform().childCount() <= kSlotImage) continue;
        auto* image =
            slot.transform().GetChild(kSlotImage)->gameObject().GetComponent<engine::Image>();
        if (image && editor && key > 0 && static_cast<size_t>(key) < editor->itemKinds.size())
            image->sprite = editor->itemKinds[static_cast<size_t>(key)].sprite;
    }
    CentreShownSlots();
}

void UIPanelMenuPlay::CentreShownSlots() {
    std::vector<engine::RectTransform*> slots;
    for (const engine::Ref<engine::GameObject>& slot : power_item)
        if (auto* rect = slot ? slot->GetComponent<engine::RectTransform>() : nullptr)
            slots.push_back(rect);
    // The template's places, read once: a row centred on the dialog, evenly spaced.
    if (slotPlaces_.size() != slots.size()) {
        slotPlaces_.clear();
        for (engine::RectTransform* rect : slots) slotPlaces_.push_back(rect->anchoredPosition());
    }
    if (slotPlaces_.size() < 2) return;
    const float spacing = slotPlaces_[1].x - slotPlaces_[0].x;
    float centre = 0;
    for (const engine::Vector2& place : slotPlaces_) centre += place.x;
    centre /= static_cast<float>(slotPlaces_.size());
    std::vector<size_t> shown;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]->gameObject().activeSelf()) shown.push_back(i);
    // Fewer targets than slots sit in the middle, not at the row's left end.
    for (size_t k = 0; k < shown.size(); ++k) {
        const float offset = static_cast<float>(k) - static_cast<float>(shown.size() - 1) / 2;
        slots[shown[k]]->setAnchoredPosition({centre + offset * spacing, slotPlaces_[shown[k]].y});
    }
}

void UIPanelMenuPlay::Hide() {
    BaseUI::Hide();
    if (engine::Ref<GameEvent> events = GameEvent::Instance())
        events->setGameStatus(GameState::Level);
}

void UIPanelMenuPlay::gotoGameScene() {
    if (DataManager::Instance()->lifes() >= 1) {
        if (engine::Ref<GameManager> manager = GameManager::Instance())
            manager->ChangeScene(PrefabPath::SCENE_GAME);
        return;
    }
    UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_LIFESHOP);
    // Play hid the dialog before it came here: a second hide would announce the map twice.
    if (gameObject().activeSelf()) Hide();
}

}  // namespace game
