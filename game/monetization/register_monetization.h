#pragma once

namespace game {

/// Registers the component types of game/monetization with `engine::ComponentTypes`; part of
/// `RegisterComponents`.
void RegisterMonetizationComponents();

}  // namespace game
