#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/assets/audio_clip.h"
#include "engine/time/time.h"

namespace engine {

/// One sound started on the mixer; 0 is no sound.
using VoiceId = int64_t;

/// Plays clips on voices and keeps their clocks in game time. The SDL mixer puts each voice on a
/// mixer channel; the silent one only counts time, for tests and machines without sound.
/// Music is a voice like any other, on a channel of its own: one music plays at a time.
/// Play positions (`Time`) count game time on both.
class Mixer {
public:
    explicit Mixer(const TimeState& time) : time_(time) {}
    virtual ~Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Starts a clip at a volume (0..1); 0 when it cannot play (no clip, an unreadable file).
    VoiceId Play(std::shared_ptr<AudioClip> clip, float volume, bool loop, bool music);
    void Stop(VoiceId voice);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);

    /// Started and neither stopped nor finished (a paused voice still is).
    bool IsPlaying(VoiceId voice) const;
    /// Paused on its own or held by the system pause.
    bool IsPaused(VoiceId voice) const;

    /// While the program is paused by the system every voice holds where it is, its clock
    /// stopped, and voices started meanwhile wait at their beginning; when it comes back they go
    /// on. A voice paused on its own stays paused through it.
    void SetSystemPause(bool paused);
    bool systemPaused() const { return heldAt_ >= 0; }
    /// Seconds into the clip, in game time.
    float Time(VoiceId voice) const;

    /// Forgets the voices that have finished; the audio system calls it once a frame.
    void Update();
    /// Voices started and not yet forgotten.
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    /// True when no sound reaches a device.
    virtual bool silent() const = 0;

protected:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float volume = 1;
        bool loop = false;
        bool music = false;
        double startedAt = 0;
        double pausedAt = -1;  // game time of the pause, or -1 while running
        double pausedFor = 0;
        int channel = -1;
    };

    /// Seconds the voice has run, paused time left out.
    double Elapsed(const Voice& voice) const;

    // What a backend does with a voice; `Start` returns false when it cannot play it.
    virtual bool Start(VoiceId id, Voice& voice) = 0;
    virtual bool Finished(VoiceId id, const Voice& voice) const = 0;
    virtual void Halt(VoiceId /*id*/, Voice& /*voice*/) {}
    virtual void PauseVoice(VoiceId /*id*/, Voice& /*voice*/) {}
    virtual void ResumeVoice(VoiceId /*id*/, Voice& /*voice*/) {}
    virtual void ApplyVolume(VoiceId /*id*/, Voice& /*voice*/) {}

private:
    const Voice* Find(VoiceId voice) const;

    const TimeState& time_;
    double heldAt_ = -1;  // game time of the system pause, or -1 while not paused
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

/// Keeps a clip playing for its length in game time (forever while looping); no sound.
class SilentMixer : public Mixer {
public:
    using Mixer::Mixer;
    bool silent() const override { return true; }

protected:
    bool Start(VoiceId id, Voice& voice) override;
    bool Finished(VoiceId id, const Voice& voice) const override;
};

}  // namespace engine
