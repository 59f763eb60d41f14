#pragma once

#include <string>

#include "game/foundation/sound_manager.h"

namespace game {

/// The sound player placed in the game: it honours the stored "music" and "sound" switches,
/// read at every call. Player-channel sounds always start; with "sound" off they are silent
/// only through the effect volume set at start.
class SoundController : public SoundManager {
public:
    using SoundManager::PlayOtherSound;

    /// The channels, then the volumes: the stored ones where the switch is on, else 0.
    void Start() override;
    void PlayBGMusic(const std::string& MuiscName) override;
    void PlayUISound(const std::string& soundName) override;
    void PlayOtherSound(const std::string& soundName) override;
    void StopBGMusic() override;
};

}  // namespace game
