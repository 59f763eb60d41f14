#pragma once

#include "services/levelmap/level_map.h"

namespace game {

/// The level map of the map scene: the service's map, showing as many levels as the content
/// has level files.
class MapLevelsHelper : public services::LevelMap {
public:
    void Awake() override;
};

}  // namespace game
