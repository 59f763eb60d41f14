/*
 * Registers the audio component, then adds the audio system with the mixer that suits the
 * configuration.
 */
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/detail/sdl_mixer.h"
#include "engine/engine.h"
#include "engine/modules.h"
#include "engine/scene/component_types.h"

namespace engine {

void InstallAudio(Engine& engine) {
    ComponentTypes::Add<AudioSource>("AudioSource").Base<Behaviour>();
    const EngineConfig& config = engine.config();
    std::unique_ptr<Mixer> mixer;
    if (!config.headless && !config.mute) mixer = SdlMixer::Open(engine.time());
    // Covers a headless or muted engine and a device that did not open, so AudioSystem gets a
    // mixer in each case.
    if (!mixer) mixer = std::make_unique<SilentMixer>(engine.time());
    engine.AddSystem(std::make_unique<AudioSystem>(std::move(mixer), engine.application()));
}

}  // namespace engine
