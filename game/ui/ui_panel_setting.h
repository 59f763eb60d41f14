#pragma once

#include <vector>

#include "engine/api.h"
#include "game/ui/base_ui.h"

namespace game {

/// The settings dialog: the music and sound switches and their volumes. The sliders are heard
/// at once while the dialog is open; "btn_save" stores the choice, and any other way out of the
/// dialog brings the sound player back to what is stored.
class UIPanelSetting : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// One choice of the four values.
    struct Choice {
        bool music = true;
        bool sound = true;
        float musicVolume = 1;
        float soundVolume = 1;
    };

    /// Wires "btn_close", "btn_save", the switches "btn_music" and "btn_sound", and the sliders
    /// "slider_music" and "slider_sound".
    void Init() override;
    /// Starts from the stored choice, then shows it and plays the opening.
    void Show() override;
    /// Shows the choice being made: the sliders' positions, each switch's "on" or "off" mark.
    void UpDate() override;
    /// A dialog left without saving must not keep what it previewed.
    void Hide() override;
    /// Unhooks the sliders, then the buttons.
    void Clear() override;

    /// "btn_save": stores the choice and closes.
    void onClickBtnSave();
    /// "btn_close": closes; nothing is stored.
    void onClickBtnClose();

    /// M while the dialog is open: both switches take `on`, are heard and shown at once, so
    /// that a save afterwards keeps what M did.
    void SwitchBoth(bool on);

    const Choice& choice() const { return pending; }
    /// What the record holds (each value defaults to on and full).
    static Choice Stored();

private:
    /// Gives the sound player the choice; a switch that is off silences its channels.
    static void Apply(const Choice& choice);
    void Flip(bool Choice::*value);
    void WireSlider(const char* path, float Choice::*value);

    Choice pending;
    struct SliderHook {
        engine::Ref<engine::Slider> slider;
        engine::EventToken token;
    };
    std::vector<SliderHook> sliders;
};

}  // namespace game
