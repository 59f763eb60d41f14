#pragma once

#include "engine/api.h"

namespace game {

/// Plays a dialog's opening (its controller's default state) from the start, so that a dialog
/// shown again opens again rather than standing at the end of its last opening.
inline void RestartOpening(const engine::Ref<engine::Animator>& animator) {
    if (!animator || !animator->controller) return;
    const auto& controller = *animator->controller;
    animator->Play(controller.states[controller.defaultState].name);
}

}  // namespace game
