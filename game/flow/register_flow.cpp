/*
 * Enters four component classes in the engine's type table, each under a text name equal to its
 * class name and with Behaviour as its base.
 */
#include "game/flow/register_flow.h"

#include "engine/api.h"
#include "game/flow/game_event.h"
#include "game/flow/game_manager.h"
#include "game/flow/lifes_timer.h"
#include "game/flow/load_scene_manager.h"

namespace game {

void RegisterFlowComponents() {
    using engine::Behaviour;
    using engine::ComponentTypes;

    ComponentTypes::Add<GameEvent>("GameEvent").Base<Behaviour>();
    ComponentTypes::Add<GameManager>("GameManager").Base<Behaviour>();
    ComponentTypes::Add<LifesTimer>("LifesTimer").Base<Behaviour>();
    // Derives from Behaviour through RezoInstanceExample; the entry leaves that template layer
    // out.
    ComponentTypes::Add<LoadSceneManager>("LoadSceneManager").Base<Behaviour>();
}

}  // namespace game
