#include "game/shooting/tween_sequence.h"

namespace game {
void TweenSequence::OnEnable() {
    if (playOnEnable) Play();
}

void TweenSequence::OnDisable() {
    running.Kill();
}

void TweenSequence::Play() {
    StartStep(0);
}

void TweenSequence::StartStep(size_t index) {
    running.Kill();
    step = index;
    if (step >= sequence.size()) {
        if (!loop || sequence.empty()) return;
        step = 0;
    }
    // Started from the last one's completion, the next tween first moves in the next frame:
    // a looping chain of instant tweens takes a frame a step rather than spinning.
    engine::Ref<TweenSequence> self(this);
    const size_t following = step + 1;
    running = sequence[step].StartOn(gameObject(), [self, following] {
        if (self) self->StartStep(following);
    });
}

}  // namespace game
