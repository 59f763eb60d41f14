#pragma once

namespace game {

/// Registers the component types of game/shooting with `engine::ComponentTypes`; part of
/// `RegisterComponents`.
void RegisterShootingComponents();

}  // namespace game
