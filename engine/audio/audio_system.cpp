/*
 * Finds the current engine's mixer, or null without an engine or audio system, and updates it from
 * Animate.
 */
#include "engine/audio/audio_system.h"

namespace engine {

Mixer* AudioSystem::currentMixer() {
    if (!Engine::exists()) return nullptr;
    auto* system = Engine::current().GetSystem<AudioSystem>();
    return system ? &system->mixer() : nullptr;
}

void AudioSystem::Animate(float /*dt*/) {
    mixer_->Update();
}

}  // namespace engine
