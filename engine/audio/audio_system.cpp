/*
 * Connects the mixer to the engine: a subscription passes the application's pause changes on to
 * it, and each Animate call lets it drop the voices that have finished.
 */
#include "engine/audio/audio_system.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<Mixer> mixer, ApplicationState& application)
    : mixer_(std::move(mixer)) {
    pause_ =
        application.pauseChanged.Subscribe([this](bool paused) { mixer_->SetSystemPause(paused); });
}

Mixer* AudioSystem::currentMixer() {
    if (!Engine::exists()) return nullptr;
    auto* system = Engine::current().GetSystem<AudioSystem>();
    return system ? &system->mixer() : nullptr;
}

void AudioSystem::Animate(float /*dt*/) {
    mixer_->Update();
}

}  // namespace engine
