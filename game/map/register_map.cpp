/*
 * Enters the level map's component types under the names content uses, the service's own first,
 * then the game's three.
 */
#include "game/map/register_map.h"

#include "engine/api.h"
#include "game/map/map_level_number.h"
#include "game/map/map_level_stars.h"
#include "game/map/map_levels_helper.h"
#include "services/levelmap/register_level_map.h"

namespace game {

void RegisterMapComponents() {
    using engine::Behaviour;
    using engine::ComponentTypes;

    // Runs before the entries below, two of which name service types, LevelMap and LevelStarsView,
    // as their base.
    services::RegisterLevelMap();
    ComponentTypes::Add<MapLevelsHelper>("MapLevelsHelper").Base<services::LevelMap>();
    ComponentTypes::Add<MapLevelNumber>("MapLevelNumber").Base<Behaviour>();
    ComponentTypes::Add<MapLevelStars>("MapLevelStars")
        .Base<services::LevelStarsView>()
        .Field("first", &MapLevelStars::first)
        .Field("second", &MapLevelStars::second)
        .Field("third", &MapLevelStars::third);
}

}  // namespace game
