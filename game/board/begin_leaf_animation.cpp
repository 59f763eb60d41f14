/*
 * Turns an animation's end event into a callback: OnFinishedAnimation sets a flag, and the
 * coroutine started by OnFinished polls it before calling back.
 */
#include "game/board/begin_leaf_animation.h"

#include <utility>

namespace game {

void BeginLeafAnimation::OnFinishedAnimation() {
    finished = true;
}

void BeginLeafAnimation::OnFinished(std::function<void()> callback) {
    StartCoroutine(waitFinished(std::move(callback)), "OnFinished");
}

engine::Coroutine BeginLeafAnimation::waitFinished(std::function<void()> callback) {
    do {
        co_await engine::Wait::FixedUpdate();
    } while (!finished);
    if (callback) callback();
}

}  // namespace game
