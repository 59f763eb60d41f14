#pragma once

#include <memory>

#include "engine/audio/mixer.h"
#include "engine/core/application.h"
#include "engine/engine.h"

namespace engine {

/// Owns the engine's mixer: it forgets finished voices once a frame, holds every voice while the
/// program is paused by the system, and closes the audio device when the engine goes.
class AudioSystem : public EngineSystem {
public:
    AudioSystem(std::unique_ptr<Mixer> mixer, ApplicationState& application);

    /// The mixer of the current engine, or null when it has none.
    static Mixer* currentMixer();

    Mixer& mixer() { return *mixer_; }
    void Animate(float dt) override;

private:
    std::unique_ptr<Mixer> mixer_;
    Subscription pause_;
};

}  // namespace engine
