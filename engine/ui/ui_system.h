#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/engine.h"
#include "engine/render/painter.h"
#include "engine/scene/ref.h"
#include "engine/ui/affine.h"
#include "engine/ui/hit_cache.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/walk_cache.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;

/// Draws the canvases and routes the pointer to their widgets.
///
/// Input is handled in `BeginFrame`, after the input system has taken the frame's events and
/// before any `Update`, so a click's listeners run before the game's updates of that frame.
/// The pointer is the first touch (the mouse is touch 0). Drawing happens in `DrawOverlay`,
/// after the world: canvases in order (world-space ones first, then overlays; each by sorting
/// order, then listing order), and in each the objects depth first in sibling order, so later
/// siblings draw over earlier ones and take presses first.
///
/// A hit test is answered again from the last one while neither the point nor anything it read
/// has changed (see `HitCache`); presses and releases are always tested afresh.
class UiSystem : public EngineSystem {
public:
    /// How far (screen pixels) a press moves before it becomes a drag.
    float dragThreshold = 10;

    void BeginFrame() override;
    void DrawOverlay(Painter& painter) override;

    /// The topmost raycast target at a screen point (top-left origin) on an overlay canvas.
    Graphic* Raycast(Vector2 screenPoint) { return Hit(screenPoint, false); }
    /// Whether the pointer is over the interface (see `EventSystem::IsPointerOverGameObject`).
    bool IsPointerOverUi();
    /// The root canvases that are shown, in drawing order.
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    /// An `Input` position (bottom-left origin) as a screen point with the top-left origin.
    static Vector2 FromInputPosition(Vector2 inputPosition);

    /// How many hit tests walked the canvases (answers kept from an earlier one do not count).
    long long hitTests() const { return hitTests_; }

private:
    Graphic* Hit(Vector2 point, bool fresh);
    // The shown root canvases in drawing order, into `canvases_`.
    void CollectCanvases();
    // The scroll views' viewports (clipped while drawn and hit), into `viewports_`.
    void CollectViewports();
    void Press(Vector2 position, int fingerId);
    void Move(Vector2 position);
    void Release(Vector2 position, bool canClick);
    PointerEvent MakeEvent(Vector2 position, Vector2 delta) const;

    bool down_ = false;
    int fingerId_ = 0;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
    Ref<PointerHandler> press_;
    Ref<PointerHandler> drag_;
    bool dragging_ = false;
    bool clickable_ = false;
    bool over_ = false;
    int64_t overFrame_ = -1;

    std::vector<Canvas*> canvases_;
    std::vector<CanvasPlacement> overlays_;
    std::vector<const GameObject*> viewports_;
    UiWalkCache drawWalk_, hitWalk_;
    HitCache hits_;
    long long hitTests_ = 0;
};

}  // namespace engine
