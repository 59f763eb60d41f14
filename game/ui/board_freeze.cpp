#include "game/ui/board_freeze.h"

#include "engine/api.h"

namespace game {

void BoardFreeze::Hold() {
    if (holding_ || !engine::Engine::exists()) return;
    resumeScale_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0);
    holding_ = true;
}

void BoardFreeze::Release() {
    if (!holding_) return;
    holding_ = false;
    // The engine may already be gone when a panel goes with it.
    if (engine::Engine::exists()) engine::Time::setTimeScale(resumeScale_);
}

}  // namespace game
