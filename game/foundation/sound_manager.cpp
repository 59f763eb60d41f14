/*
 * Creates four audio channels on its own object and routes each play request to one of them,
 * loading the clip by path. `Start` must run before anything can be heard, since a request without
 * a channel is logged and dropped. Music also leaves its name in `wantedMusic`, which
 * `StopBGMusic` clears and `ResumeBGMusic` replays.
 */
#include "game/foundation/sound_manager.h"

#include <memory>

#include "game/flow/ui_sound_request.h"
#include "game/foundation/loader.h"

namespace game {

void SoundManager::Start() {
    engine::GameObject& self = gameObject();
    bgMusic = self.AddComponent<engine::AudioSource>();
    uiSound = self.AddComponent<engine::AudioSource>();
    playerSound = self.AddComponent<engine::AudioSource>();
    otherSound = self.AddComponent<engine::AudioSource>();
    // Rides the mixer's music channel, which no effect ever takes.
    bgMusic->setMusic(true);

    // Calls the virtual `PlayUISound`, so an override's switch test also covers these requests.
    // The handler captures `this`, so `OnDestroy` has to end the subscription before the object is
    // gone.
    uiSoundRequest = UISoundRequested.Subscribe(
        [this](const std::string& soundName) { PlayUISound(soundName); });
}

void SoundManager::OnDestroy() {
    uiSoundRequest.Reset();
}

bool SoundManager::HasChannel(const engine::Ref<engine::AudioSource>& channel,
                              const std::string& soundName) const {
    if (channel) return true;
    engine::Log::Error("SoundManager: no channels before the player starts, dropped: " + soundName);
    return false;
}

void SoundManager::SetBGSoundVolume(float volume) {
    if (!HasChannel(bgMusic, "music volume")) return;
    bgMusic->setVolume(volume);
}

void SoundManager::SetEffectSoundVolume(float volume) {
    // One test covers all three channels, because `Start` creates them together.
    if (!HasChannel(uiSound, "effect volume")) return;
    uiSound->setVolume(volume);
    playerSound->setVolume(volume);
    otherSound->setVolume(volume);
}

void SoundManager::PlayBGMusic(const std::string& MuiscName) {
    // Stored before the channel test, so music asked for too early can still be started later by
    // `ResumeBGMusic`.
    wantedMusic = MuiscName;
    if (!HasChannel(bgMusic, MuiscName)) return;
    bgMusic->setLoop(true);
    std::shared_ptr<engine::AudioClip> clip = Loader::GetAudioClip(MuiscName);
    if (clip != bgMusic->clip()) bgMusic->setClip(clip);
    bgMusic->Play();
}

void SoundManager::PlayPlayerSound(const std::string& soundName) {
    playSound(playerSound, soundName);
}

void SoundManager::PlayUISound(const std::string& soundName) {
    playSound(uiSound, soundName);
}

void SoundManager::PlayOtherSound(const std::string& soundName) {
    playSound(otherSound, soundName);
}

void SoundManager::PlayOtherSound(const std::string& soundName, int minIndex, int maxIndex) {
    // With "sound/combo", 1 and 4 this plays combo1, combo2 or combo3; 4 itself is excluded.
    PlayOtherSound(soundName + std::to_string(engine::Random::Range(minIndex, maxIndex)));
}

void SoundManager::StopBGMusic() {
    wantedMusic.clear();
    if (bgMusic) bgMusic->Stop();
}

void SoundManager::ResumeBGMusic() {
    if (wantedMusic.empty() || !bgMusic || bgMusic->isPlaying()) return;
    // A copy: the override may store the name again while it is read.
    const std::string music = wantedMusic;
    // A virtual call, so with the music switch off `SoundController` only stores the name again
    // and stays silent.
    PlayBGMusic(music);
}

void SoundManager::playUISoundOneByOne(const std::string& soundName) {
    if (!HasChannel(uiSound, soundName)) return;
    if (!uiSound->isPlaying()) PlayUISound(soundName);
}

void SoundManager::playPlayerSoundOneByOne(const std::string& audioClipName) {
    if (!HasChannel(otherSound, audioClipName)) return;
    if (!otherSound->isPlaying()) PlayOtherSound(audioClipName);
}

void SoundManager::playSound(const engine::Ref<engine::AudioSource>& audioSource,
                             const std::string& soundName) {
    if (!HasChannel(audioSource, soundName)) return;
    audioSource->setClip(Loader::GetAudioClip(soundName));
    audioSource->Play();
}

}  // namespace game
