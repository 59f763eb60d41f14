#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"

namespace engine {

/// Plays an audio clip from an object. With no audio device (headless, muted, or none found) it
/// keeps time silently: `isPlaying` holds for the clip's length in game time.
///
/// Content fields: "clip" (resource path), "loop", "volume" (0..1), "playOnAwake" (default
/// true: the clip starts whenever the source is enabled), "mute", "music" (plays on the music
/// channel; a music source that starts stops the one before).
class AudioSource : public Behaviour {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// The clip `Play` starts; one already playing goes on.
    void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    /// Takes effect on the next `Play`.
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    /// Clamped to 0..1; applies at once to what this source is playing.
    void setVolume(float volume);
    bool mute() const { return mute_; }
    /// Silences what this source plays while keeping it running.
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool music() const { return music_; }
    void setMusic(bool music) { music_ = music; }

    /// Starts the clip from its beginning (restarts it when it plays). Does nothing without a
    /// clip or while the source is disabled.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    /// True while the clip or a one-shot of this source plays (not while paused).
    bool isPlaying() const;
    /// Plays a clip once over whatever this source plays, at `volumeScale` (0..1) of its volume.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    /// Seconds into the clip.
    float time() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Fields(FieldList<AudioSource>& f) {
        f("clip", &AudioSource::clip_)("loop", &AudioSource::loop_)(
            "volume", &AudioSource::volume_)("playOnAwake", &AudioSource::playOnAwake_)(
            "mute", &AudioSource::mute_)("music", &AudioSource::music_);
    }

private:
    struct OneShot {
        int64_t voice;
        float scale;
    };
    float Loudness(float scale = 1) const { return mute_ ? 0 : volume_ * scale; }
    void ApplyVolume();
    void ForgetFinishedOneShots();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playOnAwake_ = true;
    bool mute_ = false;
    bool music_ = false;
    int64_t voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
