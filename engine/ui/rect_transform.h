#pragma once

#include <array>
#include <limits>

#include "engine/core/math.h"
#include "engine/render/painter.h"
#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"
#include "engine/ui/affine.h"

namespace engine {

class Canvas;

/// The layout of a UI element inside its parent's rectangle.
///
/// The anchors are fractions of the parent's rectangle; the element's pivot sits at
/// `anchoredPosition` from the anchor point, and its size is the anchors' span plus `sizeDelta`.
/// The object's `Transform` keeps position, rotation and scale: its local position is where the
/// layout puts the pivot (in the parent's space, the parent's pivot at the origin, y up), so
/// tweens and animations that move the transform move the element, and a parent that changes
/// size carries its anchored children along. Rotation and scale apply about the pivot.
///
/// An element whose parent has no `RectTransform` is a root: its size is `sizeDelta` and its
/// transform alone places it (a world-space canvas made at a position stays there). A root
/// overlay canvas takes the screen's size. A child from content without an anchored position
/// sits at its anchors, unless its transform was already moved off zero.
class RectTransform : public Behaviour {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    /// The pivot's offset from the anchor point, in the parent's units.
    Vector2 anchoredPosition();
    void setAnchoredPosition(Vector2 position);
    /// Sets `sizeDelta` so that the element gets this size with its current anchors.
    void setSize(Vector2 size);

    /// The element's size in canvas units.
    Vector2 size() const;
    /// The element's rectangle in its own space (the pivot at the origin, y up); x and y are its
    /// lower-left corner.
    Rect rect() const;
    /// Its rectangle in the root canvas's units, from the canvas's lower-left corner, y up.
    /// Rotation is not undone: this is the bounding box.
    Rect canvasRect();

    /// The map from this element's space to screen pixels (top-left origin, y down). False
    /// when it is on no canvas, or on one that cannot be placed.
    bool LocalToScreen(Affine2& out);
    /// The corners in screen pixels (top-left origin): lower-left, upper-left, upper-right,
    /// lower-right of the rectangle.
    std::array<Vector2, 4> screenCorners();
    /// The bounding box of the corners in screen pixels (top-left origin).
    Rect screenRect();
    /// True when a screen point (top-left origin) lies inside the (possibly turned) rectangle.
    bool ContainsScreenPoint(Vector2 point);

    /// The parent's `RectTransform`, or null for a root element.
    RectTransform* parentRect() const;
    /// The root canvas the element is drawn on, or null.
    Canvas* canvas() const;
    /// The outermost canvas strictly above this element, or null.
    Canvas* canvasAbove() const;

    /// Brings the transform in line with the layout: a parent that changed size moves this
    /// element so that its anchored position stays. The UI calls it before it draws or hit-tests.
    void Refresh();
    /// `Refresh` for a caller that already knows the parent's `RectTransform` (`parentRect()`)
    /// and its size: the UI's walk, which lays a canvas out top down.
    void RefreshWithin(const RectTransform* parent, Vector2 parentSize);
    /// The size for a parent of that size (the element must have a parent `RectTransform`).
    Vector2 SizeWithin(Vector2 parentSize) const;

    void Awake() override { Refresh(); }

    static void Fields(FieldList<RectTransform>& f) {
        f("anchorMin", &RectTransform::anchorMin)("anchorMax", &RectTransform::anchorMax)(
            "pivot", &RectTransform::pivot)("sizeDelta", &RectTransform::sizeDelta)(
            "anchoredPosition", &RectTransform::initialPosition_);
    }

private:
    // The point in the parent's space that `anchoredPosition` is measured from.
    Vector2 AnchorReference(const RectTransform* parent, Vector2 parentSize) const;

    // From content; NaN when not given.
    Vector2 initialPosition_{std::numeric_limits<float>::quiet_NaN(), 0};
    Vector2 appliedReference_;
    Ref<Transform> appliedParent_;
    bool synced_ = false;
};

}  // namespace engine
