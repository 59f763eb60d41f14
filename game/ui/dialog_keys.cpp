#include "game/ui/dialog_keys.h"

#include <array>
#include <string_view>

#include "game/flow/game_event.h"
#include "game/flow/player_data.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/ui/ui_panel_manager.h"
#include "game/ui/ui_panel_setting.h"

namespace game {

namespace {

// Shown panels that are no dialog: the HUD under play, the captions over it and the first
// level's hint, which lets play go on beneath it.
constexpr std::array<std::string_view, 3> kNotDialogs = {
    PrefabPath::UIPANEL_GAME, PrefabPath::UIPANEL_TIPS, PrefabPath::UIPANEL_TUTORIAL};

bool Shown(const engine::Ref<BaseUI>& panel) {
    return panel && panel->gameObject().activeInHierarchy();
}

// Play is on while the player may aim, and while a shot of theirs is still under way.
bool PlayIsOn() {
    const GameState state = CurrentGameState();
    return state == GameState::GamePlaying || state == GameState::BlockedGame;
}

}  // namespace

bool DialogKeys::DialogShown() {
    for (const auto& [path, panel] : UIPanelManager::Instance()->uipanelPool) {
        bool dialog = true;
        for (std::string_view other : kNotDialogs) dialog = dialog && path != other;
        if (dialog && Shown(panel)) return true;
    }
    return false;
}

void DialogKeys::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F11))
        engine::Application::setFullscreen(!engine::Application::fullscreen());
    if (engine::Input::GetKeyDown(engine::KeyCode::M)) OnMute();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        OnEscape();
    else if (engine::Input::GetKeyDown(engine::KeyCode::Return))
        OnReturn();
}

void DialogKeys::OnMute() {
    PlayerData record;
    engine::Ref<BaseUI> shown = UIPanelManager::Instance()->GetBaseUI(PrefabPath::UIPANEL_SETTING);
    auto* setting = Shown(shown) ? dynamic_cast<UIPanelSetting*>(shown.get()) : nullptr;
    // Anything heard mutes both; only when both are off do both come back. An open settings
    // dialog's switches are what is heard.
    const bool on = setting ? !setting->choice().music && !setting->choice().sound
                            : !record.music() && !record.sound();
    record.setMusic(on);
    record.setSound(on);
    if (setting) {
        setting->SwitchBoth(on);
        return;
    }
    engine::Ref<SoundManager> player = SoundManager::Instance();
    if (!player) return;
    // As the settings dialog's switches do: silenced channels keep running, so the music is
    // found where it runs when it comes back.
    player->SetBGSoundVolume(on ? record.musicVolume() : 0.0f);
    player->SetEffectSoundVolume(on ? record.soundVolume() : 0.0f);
    if (on) player->ResumeBGMusic();
}

void DialogKeys::OnEscape() {
    engine::Ref<BaseUI> top = TopPanel();
    if (top && !top->cancelButton.empty()) {
        Click(*top, top->cancelButton);
        return;
    }
    // Only the game scene pools the pause: without it there is no level to pause.
    UIPanelManager& panels = *UIPanelManager::Instance();
    if (panels.GetBaseUI(PrefabPath::UIPANEL_PAUSE) && PlayIsOn() && !DialogShown())
        panels.ShownPanel(PrefabPath::UIPANEL_PAUSE);
}

bool DialogKeys::ReturnTaken() {
    engine::Ref<BaseUI> top = TopPanel();
    return top && !top->defaultButton.empty();
}

void DialogKeys::OnReturn() {
    engine::Ref<BaseUI> top = TopPanel();
    if (top && !top->defaultButton.empty()) Click(*top, top->defaultButton);
}

engine::Ref<BaseUI> DialogKeys::TopPanel() {
    engine::Ref<BaseUI> top;
    int topIndex = -1;
    for (const auto& [path, panel] : UIPanelManager::Instance()->uipanelPool) {
        if (!Shown(panel)) continue;
        // Every panel is a child of the canvas: the later sibling is drawn above.
        const int index = panel->transform().GetSiblingIndex();
        if (index > topIndex) {
            top = panel;
            topIndex = index;
        }
    }
    return top;
}

bool DialogKeys::Click(BaseUI& panel, const std::string& path) {
    engine::Transform* child = panel.transform().Find(path);
    auto* button = child ? child->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Warning("DialogKeys: " + panel.name() + " has no button '" + path + "'");
        return false;
    }
    button->OnPointerClick(engine::PointerEvent{});
    return true;
}

}  // namespace game
