/*
 * Hooks animation into an engine by registering three things: the reader that turns
 * ".controller.json" assets into controllers, the Animator component with Behaviour as its base,
 * and a new AnimationSystem owned by the engine.
 */
#include <memory>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/engine.h"
#include "engine/modules.h"
#include "engine/resources/resources.h"
#include "engine/scene/component_types.h"

namespace engine {

void InstallAnimation(Engine& engine) {
    Resources::RegisterKind<AnimatorController>("RuntimeAnimatorController", {".controller.json"},
                                                ReadAnimatorController);
    ComponentTypes::Add<Animator>("Animator").Base<Behaviour>();
    engine.AddSystem(std::make_unique<AnimationSystem>(engine));
}

}  // namespace engine
