#pragma once

namespace game {

/// Registers the level map's components (the service's and the game's own) with the current
/// engine.
void RegisterMapComponents();

}  // namespace game
