/*
 * Puts the stored switches in front of the base player: music, interface and other-channel
 * requests reach `SoundManager` only while their switch is on. Refused music is remembered for
 * `ResumeBGMusic`; a refused effect is dropped.
 */
#include "game/foundation/sound_controller.h"

#include "game/flow/data_manager.h"

namespace game {

void SoundController::Start() {
    // The volume setters drop a call made before the channels exist, so the base start has to come
    // first.
    SoundManager::Start();
    const PlayerData stored;
    SetBGSoundVolume(DataManager::Instance()->music() ? stored.musicVolume() : 0.0f);
    SetEffectSoundVolume(DataManager::Instance()->sound() ? stored.soundVolume() : 0.0f);
}

void SoundController::PlayBGMusic(const std::string& MuiscName) {
    // Remembered while silent, so that the switch turned on later finds the scene's music.
    if (!DataManager::Instance()->music())
        wantedMusic = MuiscName;
    else
        SoundManager::PlayBGMusic(MuiscName);
}

void SoundController::PlayUISound(const std::string& soundName) {
    if (DataManager::Instance()->sound()) SoundManager::PlayUISound(soundName);
}

void SoundController::PlayOtherSound(const std::string& soundName) {
    if (DataManager::Instance()->sound()) SoundManager::PlayOtherSound(soundName);
}

void SoundController::StopBGMusic() {
    SoundManager::StopBGMusic();
}

}  // namespace game
