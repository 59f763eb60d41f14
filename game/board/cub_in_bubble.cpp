/*
 * One endless coroutine, launched by Start, draws a new random wait before each idle trigger.
 */
#include "game/board/cub_in_bubble.h"

namespace game {

void cub_in_bubble::Start() {
    StartCoroutine(idleNowAndThen(), "idle");
}

engine::Coroutine cub_in_bubble::idleNowAndThen() {
    while (true) {
        co_await engine::Wait::Seconds(engine::Random::Range(10, 20));
        if (anim) anim->SetTrigger("idle");
    }
}

}  // namespace game
