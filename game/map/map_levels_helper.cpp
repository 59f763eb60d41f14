/*
 * Stores the level count before the base map's Awake runs.
 */
#include "game/map/map_levels_helper.h"

#include "game/levels/level_count.h"

namespace game {

void MapLevelsHelper::Awake() {
    levelCount = LevelCount();
    services::LevelMap::Awake();
}

}  // namespace game
