#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/api.h"
#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

namespace engine::testing {

/// Sets an environment variable for its lifetime, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

/// An engine over the audio test content ("sound/beep" is a 0.5 s WAV).
class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/engine/audio");
        Start();
    }
    ~AudioTest() override {
        engine.reset();
        Resources::SetRoot(ZOOPOP_CONTENT_DIR);
    }

    void Start(EngineConfig config = {}) {
        engine.reset();
        engine = std::make_unique<Engine>(std::move(config));
    }
    /// An engine that asks for a sound device through the given SDL audio driver. Its window
    /// is refused (no video driver), so only the audio device is tried.
    void StartWithSound(const char* audioDriver = "dummy", bool mute = false) {
        ScopedEnv video("SDL_VIDEODRIVER", "none-such");
        ScopedEnv audio("SDL_AUDIODRIVER", audioDriver);
        EngineConfig config;
        config.headless = false;
        config.mute = mute;
        Start(config);
        // SDL_mixer marks a channel paused with the milliseconds since SDL started: within the
        // first one that is 0, which reads as not paused.
        SDL_Delay(2);
    }
    /// The log lines of the audio part.
    std::vector<std::string> AudioLines() const {
        std::vector<std::string> out;
        for (auto& line : logs.lines())
            if (line.text.rfind("audio:", 0) == 0) out.push_back(line.text);
        return out;
    }
    Mixer& mixer() { return *AudioSystem::currentMixer(); }

    static std::shared_ptr<AudioClip> Beep() { return Resources::Load<AudioClip>("sound/beep"); }

    /// A source on a new object; it gets its clip after it wakes, so the test decides when it
    /// plays.
    static AudioSource* NewSource(std::shared_ptr<AudioClip> clip = Beep(), bool loop = false) {
        GameObject* object = CreateGameObject("speaker");
        auto* source = object->AddComponent<AudioSource>();
        source->setClip(std::move(clip));
        source->setLoop(loop);
        return source;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    LogCapture logs;
    std::unique_ptr<Engine> engine;
};

}  // namespace engine::testing
