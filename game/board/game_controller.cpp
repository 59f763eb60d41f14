#include "game/board/game_controller.h"

#include <algorithm>
#include <string>

#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"

namespace game {

namespace {

constexpr int32_t kBigCombo = 6;
constexpr int32_t kBigMultiplier = 4;

}  // namespace

void GameController::setComboCount(int32_t value) {
    _ComboCount = value;
    if (value <= 0) {
        doubleScore = 1;
        return;
    }
    const std::string combo = PrefabPath::AUDIO_CLIP_COMBO;
    auto sound = SoundManager::Instance();
    if (sound) sound->PlayPlayerSound(combo + std::to_string(std::clamp(value - 1, 1, 6)));
    if (value >= kBigCombo) {
        if (sound) sound->PlayPlayerSound(combo + std::to_string(kBigMultiplier));
        doubleScore = kBigMultiplier;
    }
}

}  // namespace game
