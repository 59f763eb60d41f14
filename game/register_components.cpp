/*
 * Ties the game's component types to the names content uses for them, each with its base type and,
 * where needed, fields and messages reachable by name. Foundation, level, sound and board types
 * are entered here directly. Flow, monetization, shooting, UI, adverts and map each bring their
 * own function, called at the end.
 */
#include "game/register_components.h"

#include "engine/api.h"

#include "game/board/ball_base.h"
#include "game/board/ball_data.h"
#include "game/board/begin_leaf_animation.h"
#include "game/board/color_manager.h"
#include "game/board/cub_in_bubble.h"
#include "game/board/disable_on_field.h"
#include "game/board/fire.h"
#include "game/board/game_controller.h"
#include "game/board/on_destroy_event.h"
#include "game/board/remain_line.h"
#include "game/board/square_data.h"
#include "game/flow/register_flow.h"
#include "game/foundation/auto_destroy.h"
#include "game/foundation/dont_destroy.h"
#include "game/foundation/sound_controller.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/level_data_base.h"
#include "game/map/register_map.h"
#include "game/monetization/register_adverts.h"
#include "game/monetization/register_monetization.h"
#include "game/shooting/register_shooting.h"
#include "game/ui/register_ui.h"

namespace game {

void RegisterComponents() {
    using engine::Behaviour;
    using engine::ComponentTypes;

    // foundation
    ComponentTypes::Add<AutoDestroy>("AutoDestroy")
        .Base<Behaviour>()
        .Field("sec", &AutoDestroy::sec);
    ComponentTypes::Add<DontDestroy>("DontDestroy").Base<Behaviour>();

    // levels
    ComponentTypes::Add<GameEditorBase>("GameEditorBase").Base<Behaviour>();
    ComponentTypes::Add<LevelDataBase>("LevelDataBase").Base<Behaviour>();

    // sound
    ComponentTypes::Add<SoundManager>("SoundManager").Base<Behaviour>();
    // The one entry in this function whose base is another game type; that base is entered just
    // before it.
    ComponentTypes::Add<SoundController>("SoundController").Base<SoundManager>();

    // board and balls
    ComponentTypes::Add<GameController>("GameController").Base<Behaviour>();
    ComponentTypes::Add<SquareData>("SquareData")
        .Base<Behaviour>()
        .Field("aim_boost_effect", &SquareData::aim_boost_effect);
    ComponentTypes::Add<BallData>("BallData").Base<Behaviour>();
    // The string is separate from the member pointer: renaming the member in C++ does not change
    // the name messages use.
    ComponentTypes::Add<BallBase>("BallBase")
        .Base<Behaviour>()
        .Message("newBallScriptes", &BallBase::newBallScriptes);
    ComponentTypes::Add<ColorManager>("ColorManager").Base<Behaviour>();
    // The lower-case string matches the class name; changing it would leave content that says
    // "fire" without this entry.
    ComponentTypes::Add<fire>("fire").Base<Behaviour>();
    ComponentTypes::Add<DisableOnField>("DisableOnField").Base<Behaviour>();
    ComponentTypes::Add<OnDestroyEvent>("OnDestroyEvent").Base<Behaviour>();
    ComponentTypes::Add<cub_in_bubble>("cub_in_bubble").Base<Behaviour>();
    ComponentTypes::Add<RemainLine>("RemainLine").Base<Behaviour>();
    ComponentTypes::Add<BeginLeafAnimation>("BeginLeafAnimation")
        .Base<Behaviour>()
        .Message("OnFinishedAnimation", &BeginLeafAnimation::OnFinishedAnimation);

    RegisterFlowComponents();
    RegisterMonetizationComponents();
    RegisterShootingComponents();
    RegisterUiComponents();
    // Adverts have a registration of their own, apart from the monetization call above, so both
    // calls are needed.
    RegisterAdvertComponents();
    // Also registers the service's level map, so that needs no call of its own here.
    RegisterMapComponents();
}

}  // namespace game
