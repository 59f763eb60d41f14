#pragma once

namespace game {

/// Registers every game component type with `engine::ComponentTypes`, so that content can name
/// them. Call it after making the `Engine`; calling it again is harmless.
void RegisterComponents();

}  // namespace game
