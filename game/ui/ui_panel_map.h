#pragma once

#include "engine/api.h"
#include "game/ui/base_ui.h"

namespace game {

/// The map's top bar: the lives with the wait for the next one, the gems, the ways into both
/// shops and the settings. Only the bar takes touches; the map under it stays in reach.
class UIPanelMap : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Shown instead of a countdown while the lives are at the cap.
    static constexpr const char* kFullText = "FULL";

    /// Wires the two add buttons and the settings, and finds the countdown text.
    void Init() override;
    /// Shows the lives and the gems.
    void UpDate() override;
    /// The countdown, every frame.
    void Update() override;

    /// The lives' add button: the life shop while lives are missing, nothing at the cap.
    void onClickAddLife();

    /// "top/Lifes/Image/text_time".
    engine::Ref<engine::Text> text_time;

private:
    void ShowCountdown();
};

}  // namespace game
