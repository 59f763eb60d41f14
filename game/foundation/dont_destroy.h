#pragma once

#include "engine/api.h"

namespace game {

/// Keeps its object (its root, in fact) when another scene is loaded. Loading the start scene
/// again builds its persistent objects a second time: a copy whose root is named like a root
/// already kept removes itself as it wakes, before its neighbours wake, so that it never takes
/// over a singleton or subscribes to anything.
class DontDestroy : public engine::Behaviour {
public:
    int wakeOrder() const override { return -1; }
    /// Removes this copy when a kept root of the same name exists.
    void Awake() override;
    void Start() override;
};

}  // namespace game
