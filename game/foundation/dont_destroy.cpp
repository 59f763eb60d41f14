#include "game/foundation/dont_destroy.h"

namespace game {

void DontDestroy::Start() {
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
