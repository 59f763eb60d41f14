/*
 * Enters the level map's component types with the engine, each with Behaviour as its declared
 * base.
 */
#include "services/levelmap/register_level_map.h"

#include "engine/api.h"
#include "services/levelmap/level_button.h"
#include "services/levelmap/level_map.h"
#include "services/levelmap/level_stars_view.h"

namespace services {

void RegisterLevelMap() {
    using engine::Behaviour;
    using engine::ComponentTypes;
    // ShowStars is pure virtual, so this entry names an abstract type.
    ComponentTypes::Add<LevelStarsView>("LevelStarsView").Base<Behaviour>();
    ComponentTypes::Add<LevelButton>("LevelButton").Base<Behaviour>();
    ComponentTypes::Add<LevelMap>("LevelMap").Base<Behaviour>();
}

}  // namespace services
