#pragma once

#include <array>
#include <cstdint>

#include "engine/api.h"
#include "game/levels/item_color.h"
#include "game/levels/powerups.h"
#include "game/ui/base_ui.h"

namespace game {

/// One power button of the game screen ("power_fire", "power_triple", "power_ice",
/// "power_leaf"): its fill shows the shared power meter, it glows while the meter is full, and a
/// tap then gives its power to the ball in the catapult. Shown only on levels that offer its
/// power.
class PowerItem : public BaseUI {
public:
    /// Empty fill, no glow, no effect, shown as the level says; the button's tap is wired.
    void Awake() override;
    void OnDestroy() override;

    /// The base refresh, then `Fill`.
    void UpDate() override;
    /// While playing or in a shot: the fill follows the meter; full, it glows, sounds and plays
    /// its animation (at every refresh while it stays full).
    void Fill();
    /// The tap: with a ball in the catapult that carries no power, a full meter and play going
    /// on, empties the meter and gives this button's power to that ball.
    void OnClick();
    /// Puts the fill back at its place a moment after the power was taken.
    engine::Coroutine FlyToTarget();

    /// Shows or hides the button by the level's power flags; the game screen calls it again once
    /// the level has been read.
    void ShowForLevel();
    /// Whether a level with these flags (FIRE, TRIPLE, WATER, GROW) shows the button of `powerup`.
    static bool ShownOnLevel(Powerups powerup, const std::array<int32_t, 4>& flags);

    engine::Ref<engine::Image> fillRect;
    /// Stands for this button's power in the meter's colour-to-power table.
    ItemColor color{};
    /// The glow shown while the meter is full.
    engine::Ref<engine::GameObject> light;
    /// The power of this button, for the level's flag that shows or hides it.
    Powerups powerup = Powerups::NONE;
    engine::Ref<engine::Animator> anim;
    /// Shown when the power is taken; it ends by itself.
    engine::Ref<engine::GameObject> lightningEffect;

    /// How long the fill takes to come back.
    static constexpr float kFlySeconds = 1.5f;

private:
    engine::Ref<engine::Button> button;
    engine::EventToken tap;
};

}  // namespace game
