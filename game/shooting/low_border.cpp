/*
 * Pops falling balls that enter the floor's trigger, with a sound, and ignores everything else.
 */
#include "game/shooting/low_border.h"

#include "game/board/ball_base.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"

namespace game {

void LowBorder::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    // A substring match, so any name containing "ball" goes on to the component and falling
    // checks.
    if (object.name().find("ball") == std::string::npos) return;
    auto* ball = object.GetComponent<BallBase>();
    if (!ball || !ball->falling) return;
    if (auto sound = SoundManager::Instance()) sound->PlayOtherSound(PrefabPath::AUDIO_CLIP_BUBBLE);
    ball->destroyBall(true, true);
}

}  // namespace game
