#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/scene/world.h"

namespace engine {

void AnimationSystem::Animate(float dt) {
    // A copy: events may make or destroy animators, which start next frame.
    animators_ = engine_.world().BehavioursOfType<Animator>();
    for (Animator* animator : animators_) {
        if (!animator->alive() || !animator->isActiveAndEnabled()) continue;
        bool unscaled = animator->updateMode == AnimatorUpdateMode::UnscaledTime;
        animator->Update(unscaled ? engine_.time().unscaledDeltaTime : dt);
    }
    animators_.clear();
}

}  // namespace engine
