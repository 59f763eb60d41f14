/*
 * Passes the object to the engine's delayed Destroy on enabling, with `sec` as it stands then.
 */
#include "game/foundation/auto_destroy.h"

namespace game {

void AutoDestroy::OnEnable() {
    engine::Destroy(gameObject(), sec);
}

}  // namespace game
