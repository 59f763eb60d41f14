#include "game/foundation/sound_controller.h"

#include "game/flow/data_manager.h"

namespace game {

void SoundController::Start() {
    SoundManager::Start();
    SetBGSoundVolume(DataManager::Instance()->music() ? 1.0f : 0.0f);
    SetEffectSoundVolume(DataManager::Instance()->sound() ? 1.0f : 0.0f);
}

void SoundController::PlayBGMusic(const std::string& MuiscName) {
    if (DataManager::Instance()->music()) SoundManager::PlayBGMusic(MuiscName);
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
