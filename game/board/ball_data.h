#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "game/levels/item_kind.h"
#include "game/levels/powerups.h"

namespace game {

/// A ball's record: its kind, power and cell. Only what the level code reads so far; the ball
/// work completes it (decorations, neighbours, cell, destruction).
class BallData : public engine::Behaviour {
public:
    /// The catalogue entry; shared, never copied. Null until a kind is set.
    const game::ItemKind* ItemKind() const { return _itemKind; }
    /// Takes the kind and its power; nothing for none or the same entry.
    void setItemKind(const game::ItemKind* kind) {
        if (!kind || kind == _itemKind) return;
        _itemKind = kind;
        powerUp = kind->powerUp;
    }

    Powerups powerUp = Powerups::NONE;
    /// The cell, copied whenever the ball takes one.
    int32_t row = 0;
    int32_t col = 0;

private:
    const game::ItemKind* _itemKind = nullptr;
};

}  // namespace game
