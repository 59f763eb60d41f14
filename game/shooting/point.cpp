/*
 * Slides a dot of the aim line from star_pos towards next_pos each frame while the draw manager's
 * Move() holds, and puts it back at the start on arrival.
 */
#include "game/shooting/point.h"

#include "game/shooting/draw_manager.h"

namespace game {

namespace {
constexpr float kSame = 1e-10f;
}

void Point::Update() {
    if (!DrawManager::Instance()->Move()) return;
    // The last dot and the dots collapsed onto a contact point stay hidden.
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        sprite->setEnabled((star_pos - next_pos).sqrMagnitude() >= kSame);
    const engine::Vector3 p = transform().position();
    const engine::Vector2 here{p.x, p.y};
    const engine::Vector2 toNext = next_pos - here;
    const float step = speed * engine::Time::deltaTime();
    engine::Vector2 moved = next_pos;
    // At speed 5 and a 0.02 s frame the step is 0.1; a dot no farther than that lands exactly on
    // next_pos, without overshooting.
    if (toNext.sqrMagnitude() > step * step) moved = here + toNext.normalized() * step;
    if ((next_pos - moved).sqrMagnitude() < kSame) moved = star_pos;
    transform().setPosition({moved.x, moved.y, p.z});
}

}  // namespace game
