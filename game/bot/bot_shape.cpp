/*
 * Measures the signed distance from a point to a circle or turned box, and the radius of a circle
 * enclosing the shape.
 */
#include "game/bot/bot_shape.h"

#include <algorithm>
#include <cmath>

namespace game {

float BotShape::Distance(engine::Vector2 point) const {
    const engine::Vector2 d = point - centre;
    if (kind == Kind::Circle) return d.magnitude() - radius;
    const float c = std::cos(angle), s = std::sin(angle);
    const float lx = std::abs(c * d.x + s * d.y) - halfSize.x;
    const float ly = std::abs(-s * d.x + c * d.y) - halfSize.y;
    const float outside = std::sqrt(std::max(lx, 0.0f) * std::max(lx, 0.0f) +
                                    std::max(ly, 0.0f) * std::max(ly, 0.0f));
    // With half size (2, 1), local point (3, 0) gives 1 and the centre gives -1.
    return outside + std::min(std::max(lx, ly), 0.0f);
}

float BotShape::Extent() const {
    return kind == Kind::Circle ? radius : halfSize.magnitude();
}

}  // namespace game
