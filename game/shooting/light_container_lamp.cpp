#include "game/shooting/light_container_lamp.h"

#include <cmath>

#include "engine/scene/world.h"

namespace game {
namespace {

// Closer than this the direction to the catapult means nothing: the lamp keeps its turn.
constexpr float kMinDistance = 1e-4f;

void ReportOnce(const std::string& key, const std::string& line) {
    if (engine::Engine::current().world().FirstReport("LightContainerLamp: " + key))
        engine::Log::Error(line);
}

}  // namespace

void LightContainerLamp::Awake() {
    ps = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    if (!ps)
        ReportOnce("no effect", "LightContainerLamp: '" + name() +
                                    "' has no particle effect; it shines until it is removed");
    engine::GameObject* target = engine::FindByName(kCatapultName);
    catapult = target ? &target->transform() : nullptr;
    if (!catapult)
        ReportOnce("no catapult", std::string("LightContainerLamp: no scene object named '") +
                                      kCatapultName + "'; the lamp keeps its direction");
}

void LightContainerLamp::Update() {
    if (catapult) {
        // The lamp's y axis is the way its light and particles go; looking at the catapult
        // with the up direction out of the screen leaves a turn about z only.
        const engine::Vector3 d = catapult->position() - transform().position();
        if (std::hypot(d.x, d.y) > kMinDistance)
            transform().setEulerZ(std::atan2(d.y, d.x) * engine::Rad2Deg - 90);
    }
    if (ps && !ps->isPlaying()) Hide();
}

void LightContainerLamp::Hide() {
    gameObject().SetActive(false);
}

}  // namespace game
