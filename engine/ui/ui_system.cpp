/*
 * Draws the interface and finds what lies under the pointer with one shared traversal, so the two
 * agree on placement and clipping. Walk maps a canvas's objects to the screen parent first;
 * DrawOverlay paints what it visits, and Raycast keeps the last match, which is the one painted on
 * top. BeginFrame follows a single finger and turns its phases into Press, Move and Release. Press
 * remembers one handler for the press and one for drags, and these receive the later events
 * wherever the finger goes, until Release clears them.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <set>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/objects.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {
namespace {

// Rectangles that don't meet give a size of zero, not a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20 and x1 = 10, so the width is clamped from -10 to 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Exact comparison is enough here: a tiny difference only costs DrawOverlay one more SetClip.
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The first handler at or above the hit object that takes presses (or drags).
PointerHandler* FindHandler(Graphic* hit, bool press) {
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        for (PointerHandler* h : t->gameObject().GetComponents<PointerHandler>()) {
            // A disabled handler doesn't block the search, which goes on to its siblings and then
            // the parents.
            if (!h->isActiveAndEnabled()) continue;
            if (press ? h->handlesPress() : h->handlesDrag()) return h;
        }
    }
    return nullptr;
}

}  // namespace

Vector2 UiSystem::FromInputPosition(Vector2 p) {
    // Flips y only: on a screen 1080 high, an input y of 1000 becomes 80.
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> canvases;
    // Other canvases are left out because Walk already reaches them as descendants; listing them
    // too would draw their objects twice.
    for (Canvas* c : Engine::current().world().BehavioursOfType<Canvas>())
        if (c->alive() && c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        bool overlayA = a->renderMode == RenderMode::ScreenSpaceOverlay;
        bool overlayB = b->renderMode == RenderMode::ScreenSpaceOverlay;
        // When just one of the two is an overlay, a goes first exactly when b is that overlay.
        // Sorting orders are compared only within the same group, and the stable sort keeps
        // listing order on ties.
        if (overlayA != overlayB) return overlayB;
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

std::set<const GameObject*> UiSystem::ScrollViewports() {
    std::set<const GameObject*> viewports;
    for (ScrollRect* s : Engine::current().world().BehavioursOfType<ScrollRect>())
        if (s->alive() && s->isActiveAndEnabled())
            if (RectTransform* v = s->viewRect()) viewports.insert(&v->gameObject());
    return viewports;
}

void UiSystem::Walk(Canvas& canvas, const std::set<const GameObject*>& viewports,
                    const std::function<void(const Visit&)>& visitor) {
    Affine2 canvasToScreen;
    // A canvas without a mapping to the screen is skipped whole: it draws nothing and can't be
    // hit.
    if (!canvas.CanvasToScreen(canvasToScreen)) return;

    // The clip is passed by value, so a viewport narrows it for its own subtree and leaves its
    // siblings alone.
    std::function<void(Transform&, const Affine2&, bool, std::optional<Rect>)> visit =
        [&](Transform& t, const Affine2& parentMap, bool root, std::optional<Rect> clip) {
            GameObject& object = t.gameObject();
            if (!object.alive() || !object.activeInHierarchy()) return;
            auto* rect = object.GetComponent<RectTransform>();
            // Must come before the position and rectangle are read below.
            if (rect) rect->Refresh();
            Affine2 map = parentMap;
            // The root's own transform is left out because canvasToScreen already places it;
            // applying it again would move the canvas twice.
            if (!root) {
                Vector3 p = t.localPosition(), s = t.localScale();
                map = parentMap * Affine2::Local({p.x, p.y}, t.localEulerZ(), {s.x, s.y});
            }
            // The viewport's own graphics are clipped as well, since this runs before the visitor.
            // A viewport inside another gets the overlap of both areas.
            if (rect && viewports.count(&object)) {
                Rect area = map.Bounds(rect->rect());
                clip = clip ? Intersect(*clip, area) : area;
            }
            visitor({object, rect, map, clip});
            // Loops over a copy, so a change to the child list during the visit doesn't invalidate
            // the iteration.
            for (Transform* child : std::vector<Transform*>(t.children()))
                visit(*child, map, false, clip);
        };
    visit(canvas.transform(), canvasToScreen, true, std::nullopt);
}

void UiSystem::DrawOverlay(Painter& painter) {
    // Mirrors the clip now set on the painter, so that consecutive graphics with the same clip
    // don't set it again.
    std::optional<Rect> applied;
    auto viewports = ScrollViewports();
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        Walk(*canvas, viewports, [&](const Visit& v) {
            if (!v.rect) return;
            for (Graphic* g : v.object.GetComponents<Graphic>()) {
                if (!g->enabled()) continue;
                if (v.clip && (!applied || !SameRect(*applied, *v.clip))) {
                    painter.SetClip(*v.clip);
                    applied = v.clip;
                } else if (!v.clip && applied) {
                    painter.ClearClip();
                    applied.reset();
                }
                g->Draw(painter, v.toScreen, v.rect->rect());
            }
        });
    }
    // Leaves the painter unclipped for whatever is drawn next.
    if (applied) painter.ClearClip();
}

Graphic* UiSystem::Raycast(Vector2 point) {
    Graphic* hit = nullptr;
    auto viewports = ScrollViewports();
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        if (canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        Walk(*canvas, viewports, [&](const Visit& v) {
            // The point is taken back through the inverse below, which an object scaled to zero
            // doesn't have.
            if (!v.rect || !v.toScreen.invertible()) return;
            if (v.clip && !v.clip->Contains(point)) return;
            for (Graphic* g : v.object.GetComponents<Graphic>()) {
                if (!g->enabled() || !g->raycastTarget) continue;
                // Testing in the object's own space keeps the hit exact for rotated and scaled
                // widgets. There is no early exit: later matches overwrite earlier ones.
                if (v.rect->rect().Contains(v.toScreen.Inverse().Apply(point))) hit = g;
            }
        });
    }
    return hit;
}

bool UiSystem::IsPointerOverUi() {
    // Within a frame the answer stays as BeginFrame found it, even if a listener has since closed
    // the panel under the pointer. A fresh raycast is made only when BeginFrame hasn't run for
    // this frame.
    if (overFrame_ == Time::frameCount()) return over_;
    const auto& touches = Input::touches();
    Vector2 p = touches.empty() ? Input::mousePosition() : touches.front().position;
    return Raycast(FromInputPosition(p)) != nullptr;
}

PointerEvent UiSystem::MakeEvent(Vector2 position, Vector2 delta) const {
    return {position, pressPosition_, delta};
}

void UiSystem::BeginFrame() {
    const std::vector<Touch>& touches = Input::touches();
    // Whether the pointer is over the interface is taken before any listener changes it.
    Vector2 hover = touches.empty() ? Input::mousePosition() : touches.front().position;
    over_ = Raycast(FromInputPosition(hover)) != nullptr;
    overFrame_ = Time::frameCount();

    if (down_) {
        // During a press only the finger that began it counts; other touches are ignored.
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
    Graphic* hit = Raycast(position);
    // Both handlers come from the same hit but may differ, as with a button inside a scroll view.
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
        // With the default threshold of 10, a press at (100, 100) moved to (106, 108) is exactly
        // 10 away and starts a drag. Without a drag handler no drag ever starts, so wandering
        // doesn't cost the click.
        if (!drag_ || Vector2::Distance(position, pressPosition_) < dragThreshold) return;
        dragging_ = true;
        // A widget that takes both keeps its press, and can still be clicked after the drag.
        if (press_ != drag_) {
            // A drag taken by another widget (a scroll view under a button) ends the press.
            clickable_ = false;
            if (PointerHandler* h = press_.get()) h->OnPointerUp(MakeEvent(position, delta));
            press_.Reset();
        }
        if (PointerHandler* h = drag_.get()) h->OnBeginDrag(MakeEvent(pressPosition_, {}));
        // The handler is fetched again because OnBeginDrag may have removed it. This first step
        // covers the whole way from the press, including the movement held back below the
        // threshold.
        if (PointerHandler* h = drag_.get())
            h->OnDrag(MakeEvent(position, position - pressPosition_));
        return;
    }
    if (PointerHandler* h = drag_.get(); h && !(delta == Vector2{}))
        h->OnDrag(MakeEvent(position, delta));
}

void UiSystem::Release(Vector2 position, bool canClick) {
    // Delivers the last movement first: a jump on release can still start a drag and so cancel the
    // click.
    Move(position);
    PointerEvent e = MakeEvent(position, {});
    if (PointerHandler* h = press_.get()) {
        h->OnPointerUp(e);
        // A click is a press and a release over the same widget.
        if (canClick && clickable_ && press_ &&
            FindHandler(Raycast(position), true) == press_.get())
            press_->OnPointerClick(e);
    }
    // Sent only if a drag really began, and after the press has had its up and click events.
    if (PointerHandler* h = drag_.get(); h && dragging_) h->OnEndDrag(e);
    down_ = false;
    dragging_ = false;
    press_.Reset();
    drag_.Reset();
}

}  // namespace engine
