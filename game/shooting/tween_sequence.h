#pragma once

#include <cstddef>
#include <vector>

#include "engine/api.h"
#include "game/shooting/tween_settings.h"

namespace game {

/// A decoration's chain of tweens on its own object: each starts when the one before it ends,
/// from the first whenever the object is enabled. With `loop` the chain starts over after the
/// last. A tween in the chain that loops for ever ends the chain there.
class TweenSequence : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// Starts the chain from its first tween (also by name, "Play").
    void Play();
    /// The index of the running tween; the chain's length when it has ended.
    size_t current() const { return step; }

    std::vector<TweenSettings> sequence;
    bool loop = false;
    bool playOnEnable = true;

private:
    void StartStep(size_t index);

    engine::Tween running;
    size_t step = 0;
};

}  // namespace game
