#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"

struct Mix_Chunk;

namespace engine {

/// Plays voices on SDL_mixer channels (44100 Hz, stereo): one channel per playing voice, more
/// channels allocated when all are busy, channel 0 kept for music. A clip's file is decoded
/// once, on its first play.
class SdlMixer : public Mixer {
public:
    /// Opens the audio device; null (with one log line) when there is none.
    static std::unique_ptr<SdlMixer> Open(const TimeState& time);
    ~SdlMixer() override;

    bool silent() const override { return false; }
    /// Mixer channels allocated, the music channel included.
    int channelCount() const { return static_cast<int>(owners_.size()); }

protected:
    bool Start(VoiceId id, Voice& voice) override;
    bool Finished(VoiceId id, const Voice& voice) const override;
    void Halt(VoiceId id, Voice& voice) override;
    void PauseVoice(VoiceId id, Voice& voice) override;
    void ResumeVoice(VoiceId id, Voice& voice) override;
    void ApplyVolume(VoiceId id, Voice& voice) override;

private:
    explicit SdlMixer(const TimeState& time);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeChannel();
    /// The voice's channel while it still holds it, else -1.
    int ChannelOf(VoiceId id, const Voice& voice) const;

    std::map<std::string, Mix_Chunk*> chunks_;  // by file; null for a file that did not load
    std::vector<VoiceId> owners_;               // the voice on each channel, 0 when none
};

}  // namespace engine
