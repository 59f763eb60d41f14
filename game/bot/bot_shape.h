#pragma once

#include "engine/core/math.h"

namespace game {

/// One contact shape as the bot sees it, in world units: a circle or a turned box (the physics
/// keeps boxes exact, with no skin round their edges).
struct BotShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    engine::Vector2 centre;
    float radius = 0;
    engine::Vector2 halfSize;
    /// Turn of a box, in radians.
    float angle = 0;

    static BotShape Circle(engine::Vector2 centre, float radius) {
        BotShape s;
        s.centre = centre;
        s.radius = radius;
        return s;
    }
    static BotShape Box(engine::Vector2 centre, engine::Vector2 halfSize, float angle = 0) {
        BotShape s;
        s.kind = Kind::Box;
        s.centre = centre;
        s.halfSize = halfSize;
        s.angle = angle;
        return s;
    }

    /// How far `point` is from the shape's edge; negative inside.
    float Distance(engine::Vector2 point) const;
    /// The radius of a circle round the centre that holds the whole shape.
    float Extent() const;
};

}  // namespace game
