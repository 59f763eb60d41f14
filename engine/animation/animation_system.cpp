#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/scene/world.h"

namespace engine {

void AnimationSystem::Animate(float dt) {
    const std::vector<Behaviour*>& behaviours = engine_.world().behaviours();
    // Animators made by an event this frame start next frame.
    const size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        auto* animator = dynamic_cast<Animator*>(behaviours[i]);
        if (!animator || !animator->alive() || !animator->isActiveAndEnabled()) continue;
        bool unscaled = animator->updateMode == AnimatorUpdateMode::UnscaledTime;
        animator->Update(unscaled ? engine_.time().unscaledDeltaTime : dt);
    }
}

}  // namespace engine
