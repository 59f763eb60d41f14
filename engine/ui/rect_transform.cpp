/*
 * Works out where a UI element sits from its anchors, pivot and size, and keeps its transform in
 * step with its parent's rectangle. Sizes are computed up the parent chain on each call. Refresh()
 * moves the transform and stores the anchor reference it used, from which the anchored position is
 * then measured. Screen and canvas queries walk up to the root canvas, refreshing elements and
 * composing their local maps on the way.
 */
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

// The outermost canvas at or above `t`, or null.
Canvas* RootCanvasAbove(const Transform& t) {
    Canvas* found = nullptr;
    for (const Transform* p = &t; p; p = p->parent())
        if (auto* c = p->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

// Walks from `t` up to its root canvas, composing local maps; false when there is none.
bool ToCanvasSpace(Transform& t, Affine2& out, Canvas*& canvas) {
    Affine2 m;
    for (Transform* p = &t; p; p = p->parent()) {
        GameObject& o = p->gameObject();
        // The root canvas's own transform stays out of the map, because CanvasToScreen() places
        // the canvas itself. A nested canvas is treated as an ordinary element.
        if (auto* c = o.GetComponent<Canvas>(); c && c->isRootCanvas()) {
            out = m;
            canvas = c;
            return true;
        }
        // This must come before the position is read, or a resized parent would leave the element
        // at its old place. Going child first is fine, since the reference depends on the parent's
        // size and pivot, not its position.
        if (auto* rt = o.GetComponent<RectTransform>()) rt->Refresh();
        Vector3 pos = p->localPosition(), scale = p->localScale();
        // The parent's map is multiplied on the left, so a point passes through the innermost
        // element first.
        m = Affine2::Local({pos.x, pos.y}, p->localEulerZ(), {scale.x, scale.y}) * m;
    }
    return false;
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return RootCanvasAbove(transform());
}

Vector2 RectTransform::size() const {
    if (auto* c = GetComponent<Canvas>();
        c && c->renderMode == RenderMode::ScreenSpaceOverlay && c->isRootCanvas())
        return c->size();
    RectTransform* parent = parentRect();
    if (!parent) return sizeDelta;
    // In a parent 400 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 380. With
    // equal anchors the parent's size drops out.
    return Mul(parent->size(), anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-s.x * pivot.x, -s.y * pivot.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRect();
    if (!parent) return {};
    Vector2 ps = parent->size();
    Vector2 parentMin{-ps.x * parent->pivot.x, -ps.y * parent->pivot.y};
    // Between stretched anchors the reference lies at the pivot's fraction. In a parent 400 wide
    // with its pivot at 0.5, anchors 0 and 1 and a pivot of 0.25 give x = -200 + 100 = -100.
    Vector2 anchor{Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x),
                   Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y)};
    return parentMin + Mul(ps, anchor);
}

void RectTransform::Refresh() {
    Transform& t = transform();
    Transform* parent = t.parent();
    // If a parent with a centred pivot widens from 400 to 600, an element anchored to its right
    // edge sees this go from 200 to 300 in x and is moved by 100. Only the difference is added, so
    // a tween's movement survives.
    Vector2 reference = AnchorReference();
    Vector3 p = t.localPosition();
    if (!synced_) {
        // The first layout: content's anchored position places a child element. With none
        // given, a transform already moved (an instance made at a position) keeps its place.
        bool given = !std::isnan(initialPosition_.x);
        bool placed = p.x != 0 || p.y != 0;
        if (parentRect() && (given || !placed)) {
            Vector2 at = given ? initialPosition_ : Vector2{};
            t.setLocalPosition({reference.x + at.x, reference.y + at.y, p.z});
        }
    } else if (appliedParent_.get() == parent && !(reference == appliedReference_)) {
        // The parent changed size (or the anchors or pivot changed): keep the anchored position.
        t.setLocalPosition({p.x + reference.x - appliedReference_.x,
                            p.y + reference.y - appliedReference_.y, p.z});
    }
    // On a new parent the transform's position stands and is measured from the new anchors.
    appliedReference_ = reference;
    appliedParent_ = Ref<Transform>(parent);
    // Set even when nothing was moved, so the position from content is applied at most once.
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
    if (!ToCanvasSpace(transform(), local, c)) return false;
    Affine2 toScreen;
    if (!c->CanvasToScreen(toScreen)) return false;
    out = toScreen * local;
    return true;
}

Rect RectTransform::canvasRect() {
    Affine2 local;
    Canvas* c = nullptr;
    if (!ToCanvasSpace(transform(), local, c)) return {};
    auto* rootRect = c->GetComponent<RectTransform>();
    Vector2 rootSize = rootRect ? rootRect->size() : c->size();
    Vector2 rootPivot = rootRect ? rootRect->pivot : Vector2{0.5f, 0.5f};
    // Canvas space starts at the root's pivot; this shift moves the origin to the lower-left
    // corner. In a root 1080 wide with a pivot of 0.5, x = 0 becomes 540.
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
