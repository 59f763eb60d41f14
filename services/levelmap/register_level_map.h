#pragma once

namespace services {

/// Registers the level map's components ("LevelMap", "LevelButton", "LevelStarsView") with
/// the current engine.
void RegisterLevelMap();

}  // namespace services
