/*
 * Turns the object by speed times frame time: 500 over 0.02 s gives 10 degrees.
 */
#include "game/shooting/rotate_ctr.h"

namespace game {

void RotateCtr::Update() {
    transform().Rotate(speed * engine::Time::deltaTime());
}

}  // namespace game
