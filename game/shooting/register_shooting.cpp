/*
 * Binds component classes to text names in one pass of chained calls, with no state kept here. An
 * entry gives the type's name and its parent class, then, where needed, the fields and messages
 * that can be reached by name. The strings are separate from the C++ identifiers, so renaming a
 * class or method still compiles while its registered name stays the same.
 */
#include "game/shooting/register_shooting.h"

#include "engine/api.h"
#include "game/shooting/arrow_controller.h"
#include "game/shooting/base_shoot.h"
#include "game/shooting/catapult_shoot.h"
#include "game/shooting/first_shoot.h"
#include "game/shooting/fish_item.h"
#include "game/shooting/keyboard_aim.h"
#include "game/shooting/light_container_lamp.h"
#include "game/shooting/low_border.h"
#include "game/shooting/mather_anim.h"
#include "game/shooting/move_item.h"
#include "game/shooting/point.h"
#include "game/shooting/rotate_ctr.h"
#include "game/shooting/rounded_level.h"
#include "game/shooting/second_shoot.h"
#include "game/shooting/shoot_controller.h"
#include "game/shooting/target_cub.h"
#include "game/shooting/tween_animation.h"
#include "game/shooting/tween_sequence.h"

namespace game {

void RegisterShootingComponents() {
    using engine::Behaviour;
    using engine::ComponentTypes;

    // The moves counter of the game screen.
    ComponentTypes::Add<MoveItem>("MoveItem").Base<Behaviour>();
    ComponentTypes::Add<LowBorder>("LowBorder").Base<Behaviour>();
    // Point's speed is not registered as a field, so it starts from the 5 in its header.
    ComponentTypes::Add<Point>("Point").Base<Behaviour>();
    ComponentTypes::Add<RoundedLevel>("RoundedLevel").Base<Behaviour>();

    // The ball queue; the slots before the launchers that derive from them.
    ComponentTypes::Add<baseShoot>("baseShoot").Base<Behaviour>();
    // Base names the direct C++ parent; a launcher that changes its parent class needs the same
    // change here.
    ComponentTypes::Add<catapultShoot>("catapultShoot").Base<baseShoot>();
    ComponentTypes::Add<secondShoot>("secondShoot").Base<baseShoot>();
    ComponentTypes::Add<firstShoot>("firstShoot").Base<baseShoot>();
    ComponentTypes::Add<ShootController>("ShootController").Base<Behaviour>();
    ComponentTypes::Add<arrowController>("arrowController").Base<Behaviour>();
    // No field is named here because the class lists turnRate in its own static Fields function.
    ComponentTypes::Add<KeyboardAim>("KeyboardAim").Base<Behaviour>();

    // Decorations: the thrower, the fish, the parachuting figure, the lamp, spinners and tweens.
    ComponentTypes::Add<MatherAnim>("MatherAnim")
        .Base<Behaviour>()
        .Message("Throw", &MatherAnim::Throw)
        .Message("Idle", &MatherAnim::Idle);
    // The crate sends this message by name, so the spelling must match the sender's exactly. It
    // starts a coroutine that destroys the fish after about 1.1 s: 0.5 swelling, then 0.6 in
    // flight.
    ComponentTypes::Add<fishItem>("fishItem")
        .Base<Behaviour>()
        .Message("BigenFly", &fishItem::BigenFly);
    ComponentTypes::Add<TargetCub>("TargetCub")
        .Base<Behaviour>()
        .Field("shadow", &TargetCub::shadow)
        .Field("parachute", &TargetCub::parachute)
        .Field("anim", &TargetCub::anim)
        .Message("Landing", &TargetCub::Landing);
    ComponentTypes::Add<RotateCtr>("RotateCtr").Base<Behaviour>().Field("speed", &RotateCtr::speed);
    // The lamp's own Update also calls Hide, once its particle effect stops.
    ComponentTypes::Add<LightContainerLamp>("LightContainerLamp")
        .Base<Behaviour>()
        .Message("Hide", &LightContainerLamp::Hide);
    ComponentTypes::Add<TweenAnimation>("TweenAnimation")
        .Base<Behaviour>()
        .Message("Play", &TweenAnimation::Play);
    ComponentTypes::Add<TweenSequence>("TweenSequence")
        .Base<Behaviour>()
        .Field("sequence", &TweenSequence::sequence)
        .Field("loop", &TweenSequence::loop)
        .Field("playOnEnable", &TweenSequence::playOnEnable)
        .Message("Play", &TweenSequence::Play);
}

}  // namespace game
