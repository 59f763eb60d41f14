#pragma once

#include "engine/api.h"

namespace game {

/// Keeps its object (its root, in fact) when another scene is loaded.
class DontDestroy : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace game
