/*
 * Cuts a rectangle into coloured triangles for a plain or partly filled image. BuildImageMesh()
 * clamps the amount and picks the shape, MeshBuilder collects vertices and indices, and Radial()
 * fans triangles around the centre. Sprite coordinates are worked out as each vertex is added, so
 * the shapes only choose positions.
 */
#include "engine/ui/image_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The rectangle in full must be the uncut one, because sprite coordinates are measured against it.
struct MeshBuilder {
    UiMesh mesh;
    Rect full;
    Color color;

    int Add(Vector2 p) {
        float u = full.width != 0 ? (p.x - full.x) / full.width : 0;
        // Positions run upwards and sprite coordinates downwards, so v is flipped: the top edge
        // gets 0. A flat rectangle gets 0 instead of a division by zero.
        float v = full.height != 0 ? 1 - (p.y - full.y) / full.height : 0;
        mesh.vertices.push_back({p, color, {u, v}});
        return static_cast<int>(mesh.vertices.size()) - 1;
    }
    void Quad(float x0, float y0, float x1, float y1) {
        int a = Add({x0, y0}), b = Add({x0, y1}), c = Add({x1, y1}), d = Add({x1, y0});
        mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
    }
};

// The point where a ray from the rectangle's centre at `degrees` leaves it.
Vector2 EdgePoint(const Rect& r, float degrees) {
    float rad = degrees * Deg2Rad;
    Vector2 dir{std::cos(rad), std::sin(rad)};
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    float t = std::numeric_limits<float>::max();
    // The side reached first sets the distance, and an axis the ray hardly moves along is skipped.
    // In a 200x100 rectangle at 45 degrees, the limits are about 141 and 70.7, so the ray leaves
    // 50 right of and 50 above the centre.
    if (std::fabs(dir.x) > 1e-7f) t = std::min(t, hw / std::fabs(dir.x));
    if (std::fabs(dir.y) > 1e-7f) t = std::min(t, hh / std::fabs(dir.y));
    Vector2 centre{r.x + hw, r.y + hh};
    Vector2 p = centre + dir * t;
    // Snap onto the border against rounding.
    p.x = std::clamp(p.x, r.x, r.x + r.width);
    p.y = std::clamp(p.y, r.y, r.y + r.height);
    return p;
}

float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -45 stays -45 and is lifted to 315 here.
    return w < 0 ? w + 360.0f : w;
}

void Radial(MeshBuilder& b, const Rect& r, int origin, float amount, bool clockwise) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    // An origin outside 0..3 uses the nearest valid entry.
    float start = kStart[std::clamp(origin, 0, 3)];
    float sweep = 360.0f * amount;
    float sign = clockwise ? -1.0f : 1.0f;  // y is up: clockwise turns towards smaller angles
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    float corners[4] = {std::atan2(-hh, hw) * Rad2Deg, std::atan2(hh, hw) * Rad2Deg,
                        std::atan2(hh, -hw) * Rad2Deg, std::atan2(-hh, -hw) * Rad2Deg};
    // The sweep passes the centre's rays through every corner it crosses; between them the
    // border is straight, so one triangle per stretch covers it exactly.
    std::vector<float> steps{0};
    for (float corner : corners) {
        // How far the sweep turns before it meets this corner. In a square filled clockwise from
        // the bottom, the lower-left corner at -135 gives 45 and the lower-right one at -45 gives
        // 315.
        float at = Wrap360((corner - start) * sign);
        // Corners at the very start or end are left out, as they would add triangles with no area.
        // Half of that square keeps 45 and 135, which makes three triangles.
        if (at > 1e-4f && at < sweep - 1e-4f) steps.push_back(at);
    }
    std::sort(steps.begin(), steps.end());
    // The sweep is larger than each corner kept above, so adding it after the sort keeps the
    // order.
    steps.push_back(sweep);
    int centre = b.Add({r.x + hw, r.y + hh});
    int previous = b.Add(EdgePoint(r, start));
    for (size_t i = 1; i < steps.size(); ++i) {
        int next = b.Add(EdgePoint(r, start + sign * steps[i]));
        b.mesh.indices.insert(b.mesh.indices.end(), {centre, previous, next});
        previous = next;
    }
}

}  // namespace

bool FromName(std::string_view name, ImageType& out) {
    if (name == "Simple") return out = ImageType::Simple, true;
    if (name == "Filled") return out = ImageType::Filled, true;
    return false;
}

bool FromName(std::string_view name, FillMethod& out) {
    if (name == "Horizontal") return out = FillMethod::Horizontal, true;
    if (name == "Vertical") return out = FillMethod::Vertical, true;
    if (name == "Radial360") return out = FillMethod::Radial360, true;
    return false;
}

float UiMesh::area() const {
    float total = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                c = vertices[indices[i + 2]].position;
        // Half the cross product of two edges; the absolute value makes the winding irrelevant.
        // Overlapping triangles count twice.
        total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return total;
}

UiMesh BuildImageMesh(const Rect& rect, const ImageFill& fill, Color color) {
    MeshBuilder b{{}, rect, color};
    float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    if (fill.type == ImageType::Simple) {
        b.Quad(x0, y0, x1, y1);
        return std::move(b.mesh);
    }
    // NaN is taken as an empty fill.
    float amount = std::isnan(fill.amount) ? 0 : Mathf::Clamp01(fill.amount);
    if (amount <= 0) return {};
    switch (fill.method) {
        case FillMethod::Horizontal:
            // Any origin other than 1 fills from the left; the vertical case likewise falls back
            // to the bottom.
            if (fill.origin == 1)
                b.Quad(x1 - rect.width * amount, y0, x1, y1);
            else
                b.Quad(x0, y0, x0 + rect.width * amount, y1);
            break;
        case FillMethod::Vertical:
            if (fill.origin == 1)
                b.Quad(x0, y1 - rect.height * amount, x1, y1);
            else
                b.Quad(x0, y0, x1, y0 + rect.height * amount);
            break;
        case FillMethod::Radial360:
            Radial(b, rect, fill.origin, amount, fill.clockwise);
            break;
    }
    return std::move(b.mesh);
}

Rect FitAspect(const Rect& rect, float aspect) {
    // Written as a negation so that a NaN aspect also returns the rectangle unchanged.
    if (!(aspect > 0) || rect.width <= 0 || rect.height <= 0) return rect;
    float w = rect.width, h = rect.height;
    // The side that is too long is shortened. A 200x100 rectangle with an aspect of 1 becomes
    // 100x100, moved 50 to the right.
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

}  // namespace engine
