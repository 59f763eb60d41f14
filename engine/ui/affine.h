#pragma once

#include <cmath>

#include <algorithm>

#include "engine/core/math.h"
#include "engine/render/painter.h"

namespace engine {

/// A 2D affine map: p -> (a·x + c·y + tx, b·x + d·y + ty). UI elements use it to go from their
/// own space to the screen, so rotation and scale anywhere up the chain carry through.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotate(float degrees) {
        float r = degrees * Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// The map of a transform's local values: scale, then rotate, then move.
    static Affine2 Local(Vector2 position, float degrees, Vector2 scale) {
        // Most elements are upright: the same map without the sine and cosine.
        if (degrees == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
        return Translate(position) * Rotate(degrees) * Scale(scale);
    }
    /// The affine map that sends the origin, (1, 0) and (0, 1) to these three points.
    static Affine2 FromPoints(Vector2 origin, Vector2 xUnit, Vector2 yUnit) {
        return {xUnit.x - origin.x, xUnit.y - origin.y, yUnit.x - origin.x,
                yUnit.y - origin.y, origin.x,           origin.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The upright rectangle that holds `r` once mapped.
    Rect Bounds(const Rect& r) const {
        Vector2 corners[4] = {Apply({r.x, r.y}), Apply({r.x, r.y + r.height}),
                              Apply({r.x + r.width, r.y + r.height}), Apply({r.x + r.width, r.y})};
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (auto& v : corners) {
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    /// Applies the linear part only (directions and sizes).
    Vector2 ApplyLinear(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    /// This map after `o` (first `o`, then this).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    bool operator==(const Affine2&) const = default;

    float determinant() const { return a * d - b * c; }
    /// False for a map that flattens everything (a zero scale); nothing can be hit through it.
    bool invertible() const { return std::fabs(determinant()) > 1e-12f; }
    /// The inverse map; the identity when there is none (check `invertible` first).
    Affine2 Inverse() const {
        float det = determinant();
        if (std::fabs(det) <= 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace engine
