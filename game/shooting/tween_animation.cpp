/*
 * Starts one configured tween on the component's own object and, when it completes, hands over to
 * `next`.
 */
#include "game/shooting/tween_animation.h"

namespace game {

void TweenAnimation::Fields(engine::FieldList<TweenAnimation>& f) {
    TweenSettings::Describe(f);
    f("next", &TweenAnimation::next)("playOnEnable", &TweenAnimation::playOnEnable);
}

void TweenAnimation::OnEnable() {
    if (playOnEnable) Play();
}

void TweenAnimation::OnDisable() {
    running.Kill();
}

void TweenAnimation::Play() {
    running.Kill();
    // The callback goes through a checked reference, so a completion that arrives after the
    // component is gone does nothing.
    engine::Ref<TweenAnimation> self(this);
    running = StartOn(gameObject(), [self] {
        if (self) self->Completed();
    });
}

void TweenAnimation::Completed() {
    if (next && next->isActiveAndEnabled()) next->Play();
}

}  // namespace game
