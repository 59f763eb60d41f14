#pragma once

#include <memory>

#include "engine/audio/mixer.h"
#include "engine/engine.h"

namespace engine {

/// Owns the engine's mixer: it forgets finished voices once a frame and closes the audio device
/// when the engine goes.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

    /// The mixer of the current engine, or null when it has none.
    static Mixer* currentMixer();

    Mixer& mixer() { return *mixer_; }
    void Animate(float dt) override;

private:
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace engine
