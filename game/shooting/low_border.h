#pragma once

#include "engine/api.h"

namespace game {

/// The floor under the playfield: a falling ball that reaches it pops and is scored.
class LowBorder : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
