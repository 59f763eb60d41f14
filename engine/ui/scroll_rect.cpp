/*
 * Moves a content rectangle inside a view, following pointer drags, a glide or spring after
 * release, or a normalized position set by code. The arithmetic is done in the view's local space:
 * ComputeBounds maps the content there, CalculateOffset tells how far it lies outside its limits,
 * and MoveContent turns a step into a change of local position. A drag records its starting
 * pointer, and later drag events are measured from that start. While the drag lasts, LateUpdate
 * estimates velocity_ from the content's motion; once dragging_ is false it spends that velocity.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// Turns a distance past the edge into the smaller distance that is shown, keeping its sign. The
// result approaches viewSize but does not reach it: 100 past the edge of a 200 wide view gives k =
// 1 - 1 / 1.275, about 0.216, so about 43 is shown.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`; `speed` carries over between calls.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps a zero smoothTime from dividing by zero below.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step has reached or passed the target from the side it started on; it then
    // lands exactly there and drops its speed, so the spring does not swing back.
    if ((target - current > 0) == (result > target)) {
        result = target;
        speed = 0;
    }
    return result;
}

// The writable overload lets the loops below assign to x (axis 0) or y (any other axis) through
// one expression.
float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

// An unknown name returns false and leaves `out` as it was.
bool FromName(std::string_view name, MovementType& out) {
    if (name == "Unrestricted") return out = MovementType::Unrestricted, true;
    if (name == "Elastic") return out = MovementType::Elastic, true;
    if (name == "Clamped") return out = MovementType::Clamped, true;
    return false;
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

// Both results stay untouched on failure. Turned content is represented by the upright box around
// its four mapped corners.
bool ScrollRect::ComputeBounds(Bounds& view, Bounds& contentBounds) {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    Affine2 viewToScreen, contentToScreen;
    if (!v || !c || !v->LocalToScreen(viewToScreen) || !c->LocalToScreen(contentToScreen) ||
        !viewToScreen.invertible())
        return false;
    Rect vr = v->rect();
    view = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    Affine2 toView = viewToScreen.Inverse() * contentToScreen;
    Rect cr = c->rect();
    Vector2 corners[4] = {toView.Apply({cr.x, cr.y}), toView.Apply({cr.x, cr.y + cr.height}),
                          toView.Apply({cr.x + cr.width, cr.y + cr.height}),
                          toView.Apply({cr.x + cr.width, cr.y})};
    contentBounds = {corners[0], corners[0]};
    for (auto& p : corners) {
        contentBounds.min = {std::min(contentBounds.min.x, p.x),
                             std::min(contentBounds.min.y, p.y)};
        contentBounds.max = {std::max(contentBounds.max.x, p.x),
                             std::max(contentBounds.max.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 0..100 and content at 0..40 with pivot 0, excess is 60 and shift is -30,
        // so the centre goes from 20 to 50 and the bounds become 0..100. They match the view, so
        // content resting at its pivot's place needs no correction.
        float excess = Axis(view.size(), axis) - Axis(contentBounds.size(), axis);
        if (excess <= 0) continue;
        float shift = excess * (Axis(c->pivot, axis) - 0.5f);
        float centre =
            (Axis(contentBounds.min, axis) + Axis(contentBounds.max, axis)) * 0.5f - shift;
        float half = Axis(view.size(), axis) * 0.5f;
        Axis(contentBounds.min, axis) = centre - half;
        Axis(contentBounds.max, axis) = centre + half;
    }
    return true;
}

// An axis that is switched off, or an Unrestricted movement, gives a zero offset.
Vector2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& contentBounds,
                                    Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    bool enabledAxis[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabledAxis[axis]) continue;
        float lo = Axis(contentBounds.min, axis) + Axis(delta, axis);
        float hi = Axis(contentBounds.max, axis) + Axis(delta, axis);
        float minOffset = Axis(view.min, axis) - lo;
        float maxOffset = Axis(view.max, axis) - hi;
        // A gap at the low side is closed first. For a view of 0..100, content at 20..220 gives
        // -20 and content at -150..50 gives 50. The 0.001 tolerance keeps rounding errors from
        // counting as a gap.
        if (minOffset < -0.001f)
            Axis(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            Axis(offset, axis) = maxOffset;
    }
    return offset;
}

// Does nothing when a needed transform is missing or cannot be inverted, for example when the
// content's own scale is zero. The z position is kept.
void ScrollRect::MoveContent(Vector2 viewDelta) {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    Affine2 viewToScreen, contentToScreen;
    if (!v || !c || !v->LocalToScreen(viewToScreen) || !c->LocalToScreen(contentToScreen) ||
        !viewToScreen.invertible())
        return;
    Transform& t = c->transform();
    Vector3 p = t.localPosition(), s = t.localScale();
    Affine2 local = Affine2::Local({p.x, p.y}, t.localEulerZ(), {s.x, s.y});
    if (!local.invertible()) return;
    // The content's parent space seen from the view: a move there is a move of the position.
    Affine2 parentToView = viewToScreen.Inverse() * contentToScreen * local.Inverse();
    if (!parentToView.invertible()) return;
    // ApplyLinear leaves out translation, because a displacement has no origin. If the parent
    // appears at twice its size in the view, a view step of 10 changes the position by 5.
    Vector2 d = parentToView.Inverse().ApplyLinear(viewDelta);
    t.setLocalPosition({p.x + d.x, p.y + d.y, p.z});
}

bool ScrollRect::ScreenToView(Vector2 screen, Vector2& out) {
    RectTransform* v = viewRect();
    Affine2 m;
    if (!v || !v->LocalToScreen(m) || !m.invertible()) return false;
    out = m.Inverse().Apply(screen);
    return true;
}

// Clearing velocity_ makes a new drag stop a glide that is still running. dragging_ is set last,
// so a failed conversion does not start a drag.
void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!content || !ScreenToView(e.position, pointerStart_)) return;
    Vector3 p = content->transform().localPosition();
    contentStart_ = {p.x, p.y};
    displacement_ = {};
    velocity_ = {};
    dragging_ = true;
}

// The whole distance from the start is recomputed for each event rather than summed from small
// steps, so limits applied on the way do not build up an error between pointer and content.
void ScrollRect::OnDrag(const PointerEvent& e) {
    Vector2 pointer;
    if (!dragging_ || !content || !ScreenToView(e.position, pointer)) return;
    Vector2 wanted = pointer - pointerStart_;
    if (!horizontal) wanted.x = 0;
    if (!vertical) wanted.y = 0;
    Bounds view, bounds;
    if (!ComputeBounds(view, bounds)) return;
    // Bounds now include the displacement so far; measure the new one from the drag's start.
    Vector2 offset = CalculateOffset(view, bounds, wanted - displacement_);
    // wanted + offset puts the content exactly at its edge; Elastic then gives part of the
    // overshoot back. With an offset of -100 in a 200 wide view, subtracting RubberDelta's -43
    // leaves the content about 43 past the edge.
    Vector2 target = wanted + offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) target.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) target.y -= RubberDelta(offset.y, view.size().y);
    }
    // Moves by the difference from what this drag has already applied, so displacement_ has to be
    // updated after the call.
    MoveContent(target - displacement_);
    displacement_ = target;
}

// velocity_ is left alone here, for LateUpdate to glide with.
void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

// Both are cleared so that enabling the view again does not resume an old drag or glide.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    float dt = Time::unscaledDeltaTime();
    Bounds view, bounds;
    // Leaving on a zero dt also protects the division by dt further down.
    if (dt <= 0 || !ComputeBounds(view, bounds)) return;
    if (!dragging_) {
        Vector2 offset = CalculateOffset(view, bounds, {});
        Vector2 move;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(velocity_, axis);
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                // The spring runs from 0 to the remaining offset, so its result is this frame's
                // step and not a position. This branch comes before inertia, so content past an
                // edge returns even with inertia off.
                Axis(move, axis) = SmoothDamp(0, Axis(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the loss independent of frame rate: at 0.135, two
                // half-second steps each keep about 0.367, which together is 0.135 again. Since
                // this decay never reaches zero by itself, speeds below 1 are cut off.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                Axis(move, axis) = speed * dt;
            } else {
                speed = 0;
            }
        }
        // Shortens the step to end at the edge: with 10 left to go and a step of 25, the offset is
        // -15 and the content moves 10.
        if (movementType == MovementType::Clamped) move += CalculateOffset(view, bounds, move);
        if (move.x != 0 || move.y != 0) {
            MoveContent(move);
            // Measured again so that the comparison and lastContentMin_ below use the position
            // after the move.
            ComputeBounds(view, bounds);
        }
    }
    if (dragging_ && inertia && haveLast_) {
        Vector2 seen = (bounds.min - lastContentMin_) / dt;
        // Blends the measured speed in gradually to even out jerky pointer input: a 0.02 s frame
        // has a weight of 0.2, and from 0.1 s on the new speed replaces the old one.
        velocity_ = Vector2::Lerp(velocity_, seen, std::min(1.0f, dt * 10));
    }
    // Comparing positions catches moves from drags and from code as well as glides. The first pass
    // has nothing to compare with and just records. A move made by a listener is noticed in the
    // next pass, since `bounds` was measured before the call.
    if (haveLast_ && !(bounds.min == lastContentMin_)) onValueChanged.Invoke(normalizedPosition());
    lastContentMin_ = bounds.min;
    haveLast_ = true;
}

Vector2 ScrollRect::normalizedPosition() {
    Bounds view, bounds;
    if (!ComputeBounds(view, bounds)) return {};
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        // `hidden` is the length that does not fit in the view. A view of 0..100 over content at
        // -50..250 hides 200, and (0 + 50) / 200 gives 0.25. Content pulled past an edge gives
        // values outside 0..1.
        float hidden = Axis(bounds.size(), axis) - Axis(view.size(), axis);
        if (hidden <= 0)
            Axis(out, axis) = Axis(view.min, axis) > Axis(bounds.min, axis) ? 1.0f : 0.0f;
        else
            Axis(out, axis) = (Axis(view.min, axis) - Axis(bounds.min, axis)) / hidden;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
    Bounds view, bounds;
    if (!ComputeBounds(view, bounds)) return;
    Vector2 move;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Axis(bounds.size(), axis) - Axis(view.size(), axis);
        if (hidden <= 0) continue;  // it all shows: nowhere to scroll
        float wantedMin = Axis(view.min, axis) - Axis(position, axis) * hidden;
        Axis(move, axis) = wantedMin - Axis(bounds.min, axis);
    }
    MoveContent(move);
    velocity_ = {};
}

// Passing the other axis's current value back in keeps that axis where it is.
void ScrollRect::setHorizontalNormalizedPosition(float x) {
    setNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

}  // namespace engine
