#include "game/foundation/dont_destroy.h"

namespace game {

namespace {

// A root kept from an earlier scene under the same name, other than `root` itself.
engine::GameObject* KeptTwin(engine::GameObject& root) {
    for (engine::GameObject* other : engine::Engine::current().world().roots())
        if (other != &root && other->dontDestroyOnLoad() && other->name() == root.name())
            return other;
    return nullptr;
}

}  // namespace

void DontDestroy::Awake() {
    engine::GameObject& root = transform().root().gameObject();
    if (root.dontDestroyOnLoad() || !KeptTwin(root)) return;
    engine::Log::Info("DontDestroy: '" + root.name() + "' is kept already; the new copy goes");
    engine::Destroy(root);
}

void DontDestroy::Start() {
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace game
