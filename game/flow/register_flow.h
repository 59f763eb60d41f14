#pragma once

namespace game {

/// Registers the component types of game/flow with `engine::ComponentTypes`; part of
/// `RegisterComponents`.
void RegisterFlowComponents();

}  // namespace game
