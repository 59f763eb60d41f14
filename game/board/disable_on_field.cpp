#include "game/board/disable_on_field.h"

#include "game/board/ball_base.h"

namespace game {

void DisableOnField::Start() {
    engine::Transform* parent = transform().parent();
    auto* ball = parent ? parent->gameObject().GetComponent<BallBase>() : nullptr;
    // Board balls have their behaviour switched off.
    if (!ball || ball->enabled()) return;
    for (auto& object : objects) engine::Destroy(object);
}

}  // namespace game
