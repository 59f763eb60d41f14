#pragma once

namespace game {

/// Registers the component types of game/ui with `engine::ComponentTypes`; part of
/// `RegisterComponents`.
void RegisterUiComponents();

}  // namespace game
