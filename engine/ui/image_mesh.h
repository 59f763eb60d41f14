#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/painter.h"

namespace engine {

/// How an image covers its rectangle: all of it, or the part `fillAmount` says.
enum class ImageType { Simple, Filled };
bool FromName(std::string_view name, ImageType& out);

/// How a filled image grows: from one side across, or round its centre like a clock hand.
enum class FillMethod { Horizontal, Vertical, Radial360 };
bool FromName(std::string_view name, FillMethod& out);

/// The part of a rectangle an image covers. `origin` is where the fill starts: 0 left / 1 right
/// (horizontal), 0 bottom / 1 top (vertical), 0 bottom, 1 right, 2 top, 3 left (radial).
struct ImageFill {
    ImageType type = ImageType::Simple;
    FillMethod method = FillMethod::Radial360;
    int origin = 0;
    float amount = 1;
    bool clockwise = true;
    bool operator==(const ImageFill&) const = default;
};

/// Triangles in an element's space (y up), with sprite coordinates (0..1, top-left origin) taken
/// from where each corner lies in the full rectangle, so a fill cuts the sprite, not squeezes it.
struct UiMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// The area the triangles cover.
    float area() const;
};

/// The triangles of an image drawn in `rect` (lower-left corner, y up).
UiMesh BuildImageMesh(const Rect& rect, const ImageFill& fill, Color color);

/// The largest rectangle of that width-to-height ratio centred inside `rect`.
Rect FitAspect(const Rect& rect, float aspect);

}  // namespace engine
