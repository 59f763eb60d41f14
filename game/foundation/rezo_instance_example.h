#pragma once

#include "engine/api.h"
#include "game/foundation/run_registration.h"

namespace game {

/// Base of the scene-object singletons. The last object created is the instance; when there is
/// none (or it was destroyed) the first active T in the loaded scenes is found and kept. A new
/// run starts with none.
template <class T>
class RezoInstanceExample : public engine::Behaviour {
public:
    /// The instance, or none when no active T exists.
    static engine::Ref<T> Instance() {
        // A subclass whose Awake skips ours is only found here.
        if (!instance && engine::Engine::exists()) Keep(engine::FindObjectOfType<T>());
        return instance;
    }

    void Awake() override { Keep(engine::Ref<T>(static_cast<T*>(this))); }

protected:
    static inline engine::Ref<T> instance;

private:
    static void Keep(engine::Ref<T> found) {
        instance = found;
        if (instance) registration.Arm();
    }
    static inline RunRegistration registration{[] { instance.Reset(); }};
};

}  // namespace game
