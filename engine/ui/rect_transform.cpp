#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The outermost canvas at or above `t`, or null. For objects without a `RectTransform`; the
// others answer from their kept lookups.
Canvas* RootCanvasAbove(const Transform& t) {
    Canvas* found = nullptr;
    for (const Transform* p = &t; p; p = p->parent()) {
        GameObject& o = p->gameObject();
        if (auto* rt = o.GetComponent<RectTransform>()) {
            Canvas* above = rt->canvas();
            return above ? above : found;
        }
        if (auto* c = o.GetComponent<Canvas>()) found = c;
    }
    return found;
}

// An element placed in its root canvas: the map from its space to the canvas's, and its size.
struct Placed {
    Affine2 toCanvas;
    Vector2 size;
};

// Places `t` (with its `RectTransform` `rect`, or null) below the root canvas's transform
// `root`, an ancestor or itself, laying out every element on the way top down.
Placed Place(Transform& t, const Transform& root, RectTransform* rect) {
    if (&t == &root) return {Affine2{}, rect ? rect->size() : Vector2{}};
    Transform& parent = *t.parent();
    RectTransform* parentRect =
        rect ? rect->parentRect() : parent.gameObject().GetComponent<RectTransform>();
    Placed above = Place(parent, root, parentRect);
    Vector2 size;
    if (rect) {
        rect->RefreshWithin(parentRect, above.size);
        size = parentRect ? rect->SizeWithin(above.size) : rect->sizeDelta;
    }
    Vector3 pos = t.localPosition(), scale = t.localScale();
    return {above.toCanvas * Affine2::Local({pos.x, pos.y}, t.localEulerZ(), {scale.x, scale.y}),
            size};
}

// The map from `rect`'s space to its root canvas's space; false when it is on no canvas.
bool ToCanvasSpace(RectTransform& rect, Affine2& out, Canvas*& canvas) {
    canvas = rect.canvas();
    if (!canvas) return false;
    out = Place(rect.transform(), canvas->transform(), &rect).toCanvas;
    return true;
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvasAbove() const {
    if (RectTransform* parent = parentRect()) return parent->canvas();
    const Transform* parent = transform().parent();
    return parent ? RootCanvasAbove(*parent) : nullptr;
}

Canvas* RectTransform::canvas() const {
    if (Canvas* above = canvasAbove()) return above;
    return GetComponent<Canvas>();
}

Vector2 RectTransform::size() const {
    if (Canvas* c = GetComponent<Canvas>();
        c && c->renderMode == RenderMode::ScreenSpaceOverlay && !canvasAbove())
        return c->size();
    RectTransform* parent = parentRect();
    if (!parent) return sizeDelta;
    return SizeWithin(parent->size());
}

Vector2 RectTransform::SizeWithin(Vector2 parentSize) const {
    return Mul(parentSize, anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-s.x * pivot.x, -s.y * pivot.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference(const RectTransform* parent, Vector2 ps) const {
    if (!parent) return {};
    Vector2 parentMin{-ps.x * parent->pivot.x, -ps.y * parent->pivot.y};
    Vector2 anchor{Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x),
                   Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y)};
    return parentMin + Mul(ps, anchor);
}

void RectTransform::Refresh() {
    RectTransform* parent = parentRect();
    RefreshWithin(parent, parent ? parent->size() : Vector2{});
}

void RectTransform::RefreshWithin(const RectTransform* parentRect, Vector2 parentSize) {
    Transform& t = transform();
    Transform* parent = t.parent();
    Vector2 reference = AnchorReference(parentRect, parentSize);
    if (synced_ && reference == appliedReference_ && appliedParent_.get() == parent) return;
    Vector3 p = t.localPosition();
    if (!synced_) {
        // The first layout: content's anchored position places a child element. With none
        // given, a transform already moved (an instance made at a position) keeps its place.
        bool given = !std::isnan(initialPosition_.x);
        bool placed = p.x != 0 || p.y != 0;
        if (parentRect && (given || !placed)) {
            Vector2 at = given ? initialPosition_ : Vector2{};
            t.setLocalPosition({reference.x + at.x, reference.y + at.y, p.z});
        }
    } else if (appliedParent_.get() == parent) {
        // The parent changed size (or the anchors or pivot changed): keep the anchored position.
        t.setLocalPosition({p.x + reference.x - appliedReference_.x,
                            p.y + reference.y - appliedReference_.y, p.z});
    }
    // On a new parent the transform's position stands and is measured from the new anchors.
    appliedReference_ = reference;
    if (appliedParent_.get() != parent) appliedParent_ = Ref<Transform>(parent);
    synced_ = true;
}

Vector2 RectTransform::anchoredPosition() {
    Refresh();
    Vector3 p = transform().localPosition();
    return Vector2{p.x, p.y} - appliedReference_;
}

void RectTransform::setAnchoredPosition(Vector2 position) {
    // Without this, a first layout coming later could overwrite the new position with the one from
    // content.
    Refresh();
    Vector3 p = transform().localPosition();
    transform().setLocalPosition(
        {appliedReference_.x + position.x, appliedReference_.y + position.y, p.z});
}

void RectTransform::setSize(Vector2 size) {
    RectTransform* parent = parentRect();
    Vector2 span = parent ? Mul(parent->size(), anchorMax - anchorMin) : Vector2{};
    // Reverses size(): with a span of 400, asking for 380 stores -20. A root overlay canvas keeps
    // the screen's size regardless.
    sizeDelta = size - span;
}

bool RectTransform::LocalToScreen(Affine2& out) {
    Affine2 local;
    Canvas* c = nullptr;
    if (!ToCanvasSpace(*this, local, c)) return false;
    Affine2 toScreen;
    if (!c->CanvasToScreen(toScreen)) return false;
    out = toScreen * local;
    return true;
}

Rect RectTransform::canvasRect() {
    Affine2 local;
    Canvas* c = nullptr;
    if (!ToCanvasSpace(*this, local, c)) return {};
    auto* rootRect = c->rectTransform();
    Vector2 rootSize = rootRect ? rootRect->size() : c->size();
    Vector2 rootPivot = rootRect ? rootRect->pivot : Vector2{0.5f, 0.5f};
    Affine2 m = Affine2::Translate(Mul(rootSize, rootPivot)) * local;
    return m.Bounds(rect());
}

std::array<Vector2, 4> RectTransform::screenCorners() {
    Affine2 m;
    if (!LocalToScreen(m)) return {};
    Rect r = rect();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
            m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::screenRect() {
    Affine2 m;
    if (!LocalToScreen(m)) return {};
    return m.Bounds(rect());
}

bool RectTransform::ContainsScreenPoint(Vector2 point) {
    Affine2 m;
    // An element scaled to nothing has no inverse and contains no point. Testing in element space
    // follows a turned rectangle exactly, unlike the bounding box of screenRect().
    if (!LocalToScreen(m) || !m.invertible()) return false;
    return rect().Contains(m.Inverse().Apply(point));
}

}  // namespace engine
