/*
 * Edits a working copy of the sound settings, `pending`, and lets the player hear it before it is
 * stored. Show() loads it from the record, the sliders and switches change it and hand it to
 * Apply(), and UpDate() draws it. Only onClickBtnSave() writes the record; Hide() reloads from it,
 * which drops an unsaved choice and keeps a saved one.
 */
#include "game/ui/ui_panel_setting.h"

#include <memory>
#include <string>
#include <utility>

#include "game/flow/player_data.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/ui/dialog_animation.h"
#include "game/ui/ui_panel_manager.h"
#include "game/ui/uitl.h"
#include "game/ui/uiuitil_data.h"

namespace game {

void UIPanelSetting::Init() {
    BaseUI::Init();
    addListenerForButton("btn_close", PrefabPath::AUDIO_CLIP_BTN, [this] { onClickBtnClose(); });
    addListenerForButton("btn_save", PrefabPath::AUDIO_CLIP_BTN, [this] { onClickBtnSave(); });
    addListenerForButton("btn_music", PrefabPath::AUDIO_CLIP_BTN, [this] { Flip(&Choice::music); });
    addListenerForButton("btn_sound", PrefabPath::AUDIO_CLIP_BTN, [this] { Flip(&Choice::sound); });
    WireSlider("slider_music", &Choice::musicVolume);
    WireSlider("slider_sound", &Choice::soundVolume);
}

void UIPanelSetting::WireSlider(const char* path, float Choice::*value) {
    std::shared_ptr<UIUitilData> child = m_UiUitil().Get(path);
    if (!child || !child->slider()) return;
    engine::Ref<engine::Slider> slider = child->slider();
    // Each step of a drag lands here: only the volume changes, the music goes on.
    engine::EventToken token = slider->onValueChanged.AddListener([this, value](float v) {
        pending.*value = v;
        Apply(pending);
    });
    // The token is the only handle on this listener, which captures `this`; Clear() needs it to
    // unhook the slider.
    sliders.push_back({slider, token});
}

UIPanelSetting::Choice UIPanelSetting::Stored() {
    const PlayerData record;
    // The order must follow the fields of Choice: swapping the two switches or the two volumes
    // would still compile.
    return {record.music(), record.sound(), record.musicVolume(), record.soundVolume()};
}

void UIPanelSetting::Show() {
    // Loaded before the base Show(), so that nothing drawn during the opening comes from an
    // earlier choice.
    pending = Stored();
    BaseUI::Show();
    RestartOpening(m_Animator);
}

void UIPanelSetting::UpDate() {
    for (const auto& [path, value] : {std::pair{"slider_music", pending.musicVolume},
                                      std::pair{"slider_sound", pending.soundVolume}}) {
        std::shared_ptr<UIUitilData> child = m_UiUitil().Get(path);
        // Drawing must not count as a drag: a notifying setter would run the WireSlider()
        // listener, which writes `pending` and calls Apply().
        if (child && child->slider()) child->slider()->SetValueWithoutNotify(value);
    }
    for (const auto& [path, on] :
         {std::pair{"btn_music", pending.music}, std::pair{"btn_sound", pending.sound}}) {
        // A std::string, because `path` is a plain C string and + cannot join two of those; it
        // gives "btn_music/on" and "btn_music/off".
        const std::string prefix = path;
        if (std::shared_ptr<UIUitilData> mark = m_UiUitil().Get(prefix + "/on"))
            mark->obj()->SetActive(on);
        if (std::shared_ptr<UIUitilData> mark = m_UiUitil().Get(prefix + "/off"))
            mark->obj()->SetActive(!on);
    }
}

void UIPanelSetting::SwitchBoth(bool on) {
    pending.music = pending.sound = on;
    Apply(pending);
    UpDate();
}

void UIPanelSetting::Flip(bool Choice::*value) {
    pending.*value = !(pending.*value);
    Apply(pending);
}

// Switching off leaves the volume in the choice untouched: music off at 0.7 sends 0 to the player,
// and switching it on again sends 0.7.
void UIPanelSetting::Apply(const Choice& choice) {
    engine::Ref<SoundManager> player = SoundManager::Instance();
    if (!player) return;
    // A switch turned off silences its channels rather than stopping them, so that turning it
    // back on finds the music where it runs.
    player->SetBGSoundVolume(choice.music ? choice.musicVolume : 0.0f);
    player->SetEffectSoundVolume(choice.sound ? choice.soundVolume : 0.0f);
    if (choice.music) player->ResumeBGMusic();
}

void UIPanelSetting::onClickBtnSave() {
    // The four values are written before the panel is hidden, since Hide() replaces `pending` with
    // what the record holds.
    PlayerData record;
    record.setMusic(pending.music);
    record.setSound(pending.sound);
    record.setMusicVolume(pending.musicVolume);
    record.setSoundVolume(pending.soundVolume);
    UIPanelManager::Instance()->HideUIPanel(PrefabPath::UIPANEL_SETTING);
}

void UIPanelSetting::onClickBtnClose() {
    UIPanelManager::Instance()->HideUIPanel(PrefabPath::UIPANEL_SETTING);
}

void UIPanelSetting::Hide() {
    // Scene entry hides every pooled panel: one that was never open has nothing to undo.
    const bool wasOpen = gameObject().activeSelf();
    BaseUI::Hide();
    if (wasOpen) {
        pending = Stored();
        Apply(pending);
    }
}

void UIPanelSetting::Clear() {
    for (SliderHook& hook : sliders)
        if (hook.slider) hook.slider->onValueChanged.RemoveListener(hook.token);
    // Emptied so that a second Clear() does not remove the same tokens again.
    sliders.clear();
    BaseUI::Clear();
}

}  // namespace game
