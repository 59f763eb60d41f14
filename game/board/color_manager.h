#pragma once

#include <cstdint>

#include "engine/api.h"
#include "game/levels/item_color.h"

namespace game {

/// Recolours an ordinary ball: a new colour is a new kind, with its own look.
class ColorManager : public engine::Behaviour {
public:
    /// Makes the ball the ordinary ball of that colour.
    void SetColor(ItemColor color);
    /// Stores the colour and shows the current kind's sprite again.
    void SetColor(int32_t color);
    /// Makes the ball an ordinary ball of one of the level's colours.
    void ChangeRandomColor();

    static void Fields(engine::FieldList<ColorManager>& f) {
        f("BallType", &ColorManager::BallType);
        f("color", &ColorManager::color);
    }

    ItemColor BallType = ItemColor::BEAR;
    /// Not used.
    int32_t color = 0;
};

}  // namespace game
