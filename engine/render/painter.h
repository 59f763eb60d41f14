#pragma once

#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

struct Sprite;

/// A rectangle in screen pixels; the origin is the top-left corner, y grows downwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

/// One corner of a drawn triangle: where it lands (screen pixels, top-left origin), its tint and
/// where it samples the sprite (0..1, top-left origin).
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
    bool operator==(const Vertex&) const = default;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// How a run of text is drawn.
struct TextStyle {
    float size = 32;  ///< pixel height of the font
    Color color = Color::white();
    bool bold = false;
    bool outline = false;
    Color outlineColor = Color::black();
    float outlineWidth = 2;  ///< pixels
    bool operator==(const TextStyle&) const = default;
};

/// What a renderer draws with: everything on screen is triangles with a sprite (or none) and runs
/// of text. The window backend, the off-screen backend and the headless one implement it.
class Painter {
public:
    virtual ~Painter() = default;
    /// The target's size in pixels.
    virtual Vector2 size() const = 0;
    /// Draws triangles textured with `sprite` (null: plain colour). `pixelSize` is how large the
    /// sprite appears on screen, so vector art is rasterised crisp at that size.
    virtual void DrawTriangles(const Sprite* sprite, Vector2 pixelSize,
                               std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    /// Draws one line of UTF-8 text with its top-left corner at `topLeft`.
    virtual void DrawText(std::string_view utf8, const TextStyle& style, Vector2 topLeft) = 0;
    /// The size one line of text takes.
    virtual Vector2 MeasureText(std::string_view utf8, const TextStyle& style) = 0;
    /// Limits drawing to a rectangle (ScrollRect viewports); `ClearClip` lifts it.
    virtual void SetClip(const Rect& rect) = 0;
    virtual void ClearClip() = 0;
    /// True for a target that shows nothing (headless runs): whoever draws may skip building
    /// triangles, but must still do what others read (layouts, text measures, log lines).
    virtual bool drawsNothing() const { return false; }
};

}  // namespace engine
