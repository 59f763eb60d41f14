/*
 * Walks the trees of the root canvases for two purposes: to paint their graphics and to find the
 * one under the pointer. Both go through the same Walker, which lays out rectangles, joins maps
 * and narrows clips on the way down, so a hit is tested against the geometry that is drawn.
 * BeginFrame turns touches into Press, Move and Release; Press picks the widgets that receive the
 * rest of the gesture. Drawing and hit testing keep separate walk caches but share the canvas and
 * viewport lists, which each refills before it walks.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <optional>
#include <span>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/objects.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet get a zero size, not a negative one: spans 0..10 and 20..30
    // start at 20 with width max(0, 10 - 20) = 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The first handler at or above the hit object that takes presses (or drags).
PointerHandler* FindHandler(Graphic* hit, bool press) {
    if (!hit) return nullptr;
    // The climb lets a label inside a button find the button. An inactive or disabled handler is
    // passed over and the search goes on above it.
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        for (PointerHandler* h : t->gameObject().GetComponents<PointerHandler>()) {
            if (!h->isActiveAndEnabled()) continue;
            if (press ? h->handlesPress() : h->handlesDrag()) return h;
        }
    }
    return nullptr;
}

// An object as a walk shows it to its visitor.
struct Visit {
    Transform& transform;
    RectTransform* rect;
    std::span<Graphic* const> graphics;
    // Its map to screen pixels and its rectangle in its own space (empty without a rect).
    const Affine2& toScreen;
    const Rect& area;
    // No value means unclipped, which is not the same as an empty rectangle.
    const std::optional<Rect>& clip;
};

// Visits the shown objects of a canvas depth first in sibling order, laying each out from its
// parent's size on the way down; the `viewports` clip what lies below them.
template <class Visitor>
class Walker {
public:
    Walker(UiWalkCache& cache, std::span<const GameObject* const> viewports, Visitor& visitor)
        : cache_(cache), viewports_(viewports), visitor_(visitor) {}

    void Walk(Canvas& canvas, const Affine2& canvasToScreen) {
        Node(canvas.transform(), canvasToScreen, nullptr, {}, true, std::nullopt);
    }

private:
    void Node(Transform& t, const Affine2& parentMap, const RectTransform* parentRect,
              Vector2 parentSize, bool root, std::optional<Rect> clip) {
        GameObject& object = t.gameObject();
        // Leaves out the whole subtree, and comes before Enter, so hidden objects take no slot in
        // the cache.
        if (!object.alive() || !object.activeInHierarchy()) return;
        UiWalkCache::Entry entry = cache_.Enter(t);
        RectTransform* rect = entry.rect;
        Vector2 size;
        if (rect) {
            if (root) {
                rect->Refresh();
                size = rect->size();
            } else {
                // The parent has been laid out by now, and its fresh size is what this rectangle
                // is resolved against. When the parent has no rectangle, the size is `sizeDelta`
                // alone.
                rect->RefreshWithin(parentRect, parentSize);
                size = parentRect ? rect->SizeWithin(parentSize) : rect->sizeDelta;
            }
        }
        Affine2 map = parentMap;
        // The root's map comes from its canvas, so the root's own position, turn and scale are not
        // applied here.
        if (!root) {
            Vector3 p = t.localPosition(), s = t.localScale();
            map = parentMap * Affine2::Local({p.x, p.y}, t.localEulerZ(), {s.x, s.y});
        }
        Rect area;
        // The pivot is the origin of the object's own space: a 100 by 40 rectangle with pivot
        // (0.5, 0.5) starts at (-50, -20).
        if (rect) area = {-size.x * rect->pivot.x, -size.y * rect->pivot.y, size.x, size.y};
        // A viewport clips its own graphics too, since the clip is narrowed before the visit.
        // Nested viewports intersect, and because `clip` is passed by value, siblings keep the
        // parent's clip.
        if (rect && std::ranges::find(viewports_, &object) != viewports_.end()) {
            Rect bounds = map.Bounds(area);
            clip = clip ? Intersect(*clip, bounds) : bounds;
        }
        visitor_(Visit{t, rect, entry.graphics, map, area, clip});
        // By index: the list is read afresh at each step.
        for (size_t i = 0; i < t.children().size(); ++i)
            Node(*t.children()[i], map, rect, size, false, clip);
    }

    UiWalkCache& cache_;
    std::span<const GameObject* const> viewports_;
    Visitor& visitor_;
};

}  // namespace

Vector2 UiSystem::FromInputPosition(Vector2 p) {
    // On a screen 600 pixels high, an input y of 590 becomes 10.
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

namespace {

// The shown root canvases in drawing order, into `out`.
void SortCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Engine::current().world().BehavioursOfType<Canvas>())
        if (c->alive() && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // The comparison is strict, so canvases of equal rank are not swapped and keep their listing
    // order.
    auto before = [](const Canvas* a, const Canvas* b) {
        bool overlayA = a->renderMode == RenderMode::ScreenSpaceOverlay;
        bool overlayB = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (overlayA != overlayB) return overlayB;
        return a->sortingOrder < b->sortingOrder;
    };
    // Stable, in place: there are a handful, and this runs twice a frame.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

}  // namespace

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    // A list of its own, so that a call from a widget leaves `canvases_` alone while a walk goes
    // through it.
    std::vector<Canvas*> canvases;
    SortCanvases(canvases);
    return canvases;
}

void UiSystem::CollectCanvases() {
    SortCanvases(canvases_);
}

void UiSystem::CollectViewports() {
    viewports_.clear();
    for (ScrollRect* s : Engine::current().world().BehavioursOfType<ScrollRect>())
        if (s->alive() && s->isActiveAndEnabled())
            if (RectTransform* v = s->viewRect()) viewports_.push_back(&v->gameObject());
}

void UiSystem::DrawOverlay(Painter& painter) {
    World& world = Engine::current().world();
    CollectCanvases();
    CollectViewports();
    drawWalk_.Begin(world);
    // The clip the painter holds now; graphics in a row under the same viewport share one SetClip.
    std::optional<Rect> applied;
    auto draw = [&](const Visit& v) {
        if (!v.rect) return;
        for (Graphic* g : v.graphics) {
            // The walk has already dropped inactive objects, so only the component's own switch is
            // left to check.
            if (!g->enabled()) continue;
            if (v.clip && (!applied || !SameRect(*applied, *v.clip))) {
                painter.SetClip(*v.clip);
                applied = v.clip;
            } else if (!v.clip && applied) {
                painter.ClearClip();
                applied.reset();
            }
            g->Draw(painter, v.toScreen, v.area);
        }
    };
    Walker walker(drawWalk_, viewports_, draw);
    for (Canvas* canvas : canvases_) {
        Affine2 canvasToScreen;
        if (canvas->CanvasToScreen(canvasToScreen)) walker.Walk(*canvas, canvasToScreen);
    }
    if (applied) painter.ClearClip();
}

Graphic* UiSystem::Hit(Vector2 point, bool fresh) {
    World& world = Engine::current().world();
    CollectCanvases();
    CollectViewports();
    overlays_.clear();
    for (Canvas* canvas : canvases_) {
        if (canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        CanvasPlacement placed{canvas, {}};
        if (canvas->CanvasToScreen(placed.toScreen)) overlays_.push_back(placed);
    }
    // `fresh` refuses only the kept answer. While the cache still matches, the walk runs again
    // without recording the objects a second time.
    bool same = hits_.Matches(world, overlays_, viewports_);
    if (same && !fresh)
        if (std::optional<Graphic*> kept = hits_.Find(point)) return *kept;
    if (!same) hits_.Begin(world, overlays_, viewports_);
    ++hitTests_;

    Graphic* hit = nullptr;
    auto test = [&](const Visit& v) {
        // Stands before the early returns, so that objects which cannot be hit are recorded as
        // well.
        if (!same) hits_.Add(v.transform, v.rect, v.graphics);
        if (!v.rect || !v.toScreen.invertible()) return;
        if (v.clip && !v.clip->Contains(point)) return;
        std::optional<Vector2> local;
        for (Graphic* g : v.graphics) {
            if (!g->enabled() || !g->raycastTarget) continue;
            // The point is brought into the object's space once, at its first target, so a turned
            // or scaled rectangle is tested as a plain one.
            if (!local) local = v.toScreen.Inverse().Apply(point);
            // Replaces an earlier hit and goes on: visits run in drawing order, so the last match
            // is the topmost.
            if (v.area.Contains(*local)) hit = g;
        }
    };
    hitWalk_.Begin(world);
    Walker walker(hitWalk_, viewports_, test);
    for (const CanvasPlacement& placed : overlays_) walker.Walk(*placed.canvas, placed.toScreen);
    hits_.Remember(point, hit);
    return hit;
}

bool UiSystem::IsPointerOverUi() {
    // For the rest of the frame the answer from BeginFrame stands, even if a listener has since
    // hidden the widget.
    if (overFrame_ == Time::frameCount()) return over_;
    const auto& touches = Input::touches();
    Vector2 p = touches.empty() ? Input::mousePosition() : touches.front().position;
    return Hit(FromInputPosition(p), false) != nullptr;
}

PointerEvent UiSystem::MakeEvent(Vector2 position, Vector2 delta) const {
    return {position, pressPosition_, delta};
}

void UiSystem::BeginFrame() {
    const std::vector<Touch>& touches = Input::touches();
    // Whether the pointer is over the interface is taken before any listener changes it.
    Vector2 hover = touches.empty() ? Input::mousePosition() : touches.front().position;
    // A press or release is tested afresh; a resting pointer over an unchanged interface is not.
    bool pressing = !touches.empty() && touches.front().phase != TouchPhase::Moved &&
                    touches.front().phase != TouchPhase::Stationary;
    over_ = Hit(FromInputPosition(hover), pressing) != nullptr;
    overFrame_ = Time::frameCount();

    // While a finger is down, only the touch with its id is followed. A new press has to be the
    // first touch in the list, in its Began phase.
    if (down_) {
        const Touch* touch = nullptr;
        for (auto& t : touches)
            if (t.fingerId == fingerId_) touch = &t;
        if (!touch) {
            Release(lastPosition_, false);  // the finger vanished: no click
        } else {
            Vector2 p = FromInputPosition(touch->position);
            if (touch->phase == TouchPhase::Ended)
                Release(p, true);
            else if (touch->phase == TouchPhase::Canceled)
                Release(p, false);
            else
                Move(p);
        }
    } else if (!touches.empty() && touches.front().phase == TouchPhase::Began) {
        Press(FromInputPosition(touches.front().position), touches.front().fingerId);
    }
}

void UiSystem::Press(Vector2 position, int fingerId) {
    Graphic* hit = Hit(position, true);
    // Press and drag are looked up apart, since a button may take the press while a scroll view
    // above it takes the drag.
    press_ = Ref<PointerHandler>(FindHandler(hit, true));
    drag_ = Ref<PointerHandler>(FindHandler(hit, false));
    down_ = true;
    fingerId_ = fingerId;
    pressPosition_ = lastPosition_ = position;
    dragging_ = false;
    clickable_ = true;
    if (PointerHandler* h = press_.get()) h->OnPointerDown(MakeEvent(position, {}));
}

void UiSystem::Move(Vector2 position) {
    Vector2 delta = position - lastPosition_;
    lastPosition_ = position;
    if (!dragging_) {
        // `lastPosition_` moves on even below the threshold, so the first OnDrag measures from the
        // press instead: with a threshold of 10, steps to 6 and then 12 pixels send nothing, then
        // one delta of 12.
        if (!drag_ || Vector2::Distance(position, pressPosition_) < dragThreshold) return;
        dragging_ = true;
        // A widget that takes both keeps its press through the drag, and can still be clicked on
        // release.
        if (press_ != drag_) {
            // A drag taken by another widget (a scroll view under a button) ends the press.
            clickable_ = false;
            if (PointerHandler* h = press_.get()) h->OnPointerUp(MakeEvent(position, delta));
            press_.Reset();
        }
        if (PointerHandler* h = drag_.get()) h->OnBeginDrag(MakeEvent(pressPosition_, {}));
        // Read again, because OnBeginDrag runs widget code that may have destroyed the handler.
        if (PointerHandler* h = drag_.get())
            h->OnDrag(MakeEvent(position, position - pressPosition_));
        return;
    }
    if (PointerHandler* h = drag_.get(); h && !(delta == Vector2{}))
        h->OnDrag(MakeEvent(position, delta));
}

void UiSystem::Release(Vector2 position, bool canClick) {
    // Movement that arrives with the release is handled first; it can still start a drag and so
    // rule out the click.
    Move(position);
    PointerEvent e = MakeEvent(position, {});
    // Empty when a drag went to another widget, which has already sent OnPointerUp.
    if (PointerHandler* h = press_.get()) {
        h->OnPointerUp(e);
        // A click is a press and a release over the same widget.
        if (canClick && clickable_ && press_ &&
            FindHandler(Hit(position, true), true) == press_.get())
            press_->OnPointerClick(e);
    }
    // Sent after a cancelled touch too, but only if a drag had begun.
    if (PointerHandler* h = drag_.get(); h && dragging_) h->OnEndDrag(e);
    down_ = false;
    dragging_ = false;
    press_.Reset();
    drag_.Reset();
}

}  // namespace engine
