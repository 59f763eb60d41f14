#pragma once

#include <string>

#include "engine/api.h"
#include "engine/audio/audio_source.h"
#include "game/foundation/rezo_instance_example.h"

namespace game {

/// The sound player: one looping music channel and three effect channels, so that effects of
/// different sources do not cut each other off. Every sound is a clip path under "sound/".
class SoundManager : public RezoInstanceExample<SoundManager> {
public:
    /// Adds the four channels to this object, in the order of the fields below, and starts
    /// hearing the data store's interface sounds (the coins).
    void Start() override;
    void OnDestroy() override;

    /// Sets the music volume; the music playing goes on where it is (a slider dragged across
    /// its track must not restart it at every step).
    virtual void SetBGSoundVolume(float volume);
    /// Sets the volume of the three effect channels.
    virtual void SetEffectSoundVolume(float volume);
    /// Loops the clip on the music channel, from its beginning even when it already plays.
    virtual void PlayBGMusic(const std::string& MuiscName);
    virtual void PlayPlayerSound(const std::string& soundName);
    virtual void PlayUISound(const std::string& soundName);
    virtual void PlayOtherSound(const std::string& soundName);
    /// Plays `soundName` followed by a number drawn from [minIndex, maxIndex), through the
    /// one-argument `PlayOtherSound` so that a subclass's checks apply.
    virtual void PlayOtherSound(const std::string& soundName, int minIndex, int maxIndex);
    /// Stops the music; `ResumeBGMusic` leaves it stopped.
    virtual void StopBGMusic();
    /// Plays the music last asked for by `PlayBGMusic` (and not stopped since) when the music
    /// channel is silent: the music switch turned back on brings the scene's music.
    void ResumeBGMusic();
    /// Plays on the interface channel only when that channel is silent.
    virtual void playUISoundOneByOne(const std::string& soundName);
    /// Plays on the other channel only when that channel is silent; the name says player, but
    /// both the test and the sound use the other channel.
    virtual void playPlayerSoundOneByOne(const std::string& audioClipName);

protected:
    /// Puts the clip on the channel and plays it; whatever the channel played stops.
    void playSound(const engine::Ref<engine::AudioSource>& audioSource,
                   const std::string& soundName);

    engine::Ref<engine::AudioSource> bgMusic;
    engine::Ref<engine::AudioSource> uiSound;
    engine::Ref<engine::AudioSource> playerSound;
    engine::Ref<engine::AudioSource> otherSound;
    /// The music the current scene asked for, also while the switch kept it silent; empty
    /// after a stop.
    std::string wantedMusic;

private:
    /// False (with a log line) while the channels do not exist yet: before the first frame, a
    /// sound asked for by an object that starts earlier is dropped rather than crashing.
    bool HasChannel(const engine::Ref<engine::AudioSource>& channel,
                    const std::string& soundName) const;

    engine::Subscription uiSoundRequest;
};

}  // namespace game
