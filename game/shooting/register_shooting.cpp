#include "game/shooting/register_shooting.h"

#include "engine/api.h"
#include "game/shooting/arrow_controller.h"
#include "game/shooting/base_shoot.h"
#include "game/shooting/catapult_shoot.h"
#include "game/shooting/first_shoot.h"
#include "game/shooting/low_border.h"
#include "game/shooting/point.h"
#include "game/shooting/power_item.h"
#include "game/shooting/rounded_level.h"
#include "game/shooting/second_shoot.h"
#include "game/shooting/shoot_controller.h"

namespace game {

void RegisterShootingComponents() {
    using engine::Behaviour;
    using engine::ComponentTypes;

    ComponentTypes::Add<PowerItem>("PowerItem")
        .Base<Behaviour>()
        .Field("color", &PowerItem::color)
        .Field("powerup", &PowerItem::powerup);
    ComponentTypes::Add<LowBorder>("LowBorder").Base<Behaviour>();
    ComponentTypes::Add<Point>("Point").Base<Behaviour>();
    ComponentTypes::Add<RoundedLevel>("RoundedLevel").Base<Behaviour>();

    // The ball queue; the slots before the launchers that derive from them.
    ComponentTypes::Add<baseShoot>("baseShoot").Base<Behaviour>();
    ComponentTypes::Add<catapultShoot>("catapultShoot").Base<baseShoot>();
    ComponentTypes::Add<secondShoot>("secondShoot").Base<baseShoot>();
    ComponentTypes::Add<firstShoot>("firstShoot").Base<baseShoot>();
    ComponentTypes::Add<ShootController>("ShootController").Base<Behaviour>();
    ComponentTypes::Add<arrowController>("arrowController").Base<Behaviour>();
}

}  // namespace game
