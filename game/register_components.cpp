#include "game/register_components.h"

#include "engine/api.h"

#include "game/flow/game_event.h"
#include "game/foundation/auto_destroy.h"
#include "game/foundation/dont_destroy.h"
#include "game/foundation/sound_controller.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/level_data_base.h"
#include "game/shooting/power_item.h"

namespace game {

void RegisterComponents() {
    using engine::Behaviour;
    using engine::ComponentTypes;

    // foundation
    ComponentTypes::Add<AutoDestroy>("AutoDestroy")
        .Base<Behaviour>()
        .Field("sec", &AutoDestroy::sec);
    ComponentTypes::Add<DontDestroy>("DontDestroy").Base<Behaviour>();

    // flow
    ComponentTypes::Add<GameEvent>("GameEvent").Base<Behaviour>();

    // levels
    ComponentTypes::Add<GameEditorBase>("GameEditorBase").Base<Behaviour>();
    ComponentTypes::Add<LevelDataBase>("LevelDataBase").Base<Behaviour>();

    // sound and power meter
    ComponentTypes::Add<SoundManager>("SoundManager").Base<Behaviour>();
    ComponentTypes::Add<SoundController>("SoundController").Base<SoundManager>();
    ComponentTypes::Add<PowerItem>("PowerItem")
        .Base<Behaviour>()
        .Field("color", &PowerItem::color)
        .Field("powerup", &PowerItem::powerup);
}

}  // namespace game
