#include "game/shooting/move_item.h"

#include <cmath>

#include "game/flow/game_event.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/map_manager.h"

namespace game {
namespace {

const engine::Color kAlertColor{0.93f, 0.16f, 0.13f, 1};

}  // namespace

void MoveItem::Awake() {
    // Only the one counter is driven; decided once rather than every frame.
    if (name() == kName) move_text = GetComponent<engine::Text>();
    animation = GetComponent<engine::Animator>();
}

std::string MoveItem::Label(float limitAmount) {
    // Seconds run down continuously: a part second still left shows as one.
    return std::to_string(static_cast<int>(std::ceil(limitAmount)));
}

bool MoveItem::Alerting(float limitAmount, bool playing) {
    return playing && limitAmount <= kAlertAt;
}

bool MoveItem::AlertPlaying() const {
    return animation && animation->IsInState(kAlertState) && animation->normalizedTime() < 1;
}

void MoveItem::Update() {
    if (!move_text) return;
    const float left = MapManager::Instance()->LimitAmount();
    move_text->text = Label(left);
    if (Alerting(left, CurrentGameState() == GameState::GamePlaying)) {
        move_text->color = kAlertColor;
        move_text->outline = true;
        if (animation && !AlertPlaying()) {
            animation->Play(kAlertState);
            // Once per pulse of the animation.
            if (engine::Ref<SoundManager> sound = SoundManager::Instance())
                sound->PlayOtherSound(PrefabPath::AUDIO_CLIP_ALERT);
        }
        return;
    }
    move_text->color = engine::Color::white();
    move_text->outline = false;
    if (animation && AlertPlaying()) animation->Play(kIdleState);
}

}  // namespace game
