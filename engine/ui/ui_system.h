#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "engine/render/painter.h"
#include "engine/scene/ref.h"
#include "engine/ui/affine.h"
#include "engine/ui/pointer_handler.h"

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
class UiSystem : public EngineSystem {
public:
    /// How far (screen pixels) a press moves before it becomes a drag.
    float dragThreshold = 10;

    void BeginFrame() override;
    void DrawOverlay(Painter& painter) override;

    /// The topmost raycast target at a screen point (top-left origin) on an overlay canvas.
    Graphic* Raycast(Vector2 screenPoint);
    /// Whether the pointer is over the interface (see `EventSystem::IsPointerOverGameObject`).
    bool IsPointerOverUi();
    /// The root canvases that are shown, in drawing order.
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    /// An `Input` position (bottom-left origin) as a screen point with the top-left origin.
    static Vector2 FromInputPosition(Vector2 inputPosition);

private:
    struct Visit {
        GameObject& object;
        RectTransform* rect;
        const Affine2& toScreen;
        const std::optional<Rect>& clip;
    };
    // Visits the shown objects of a canvas in drawing order; `viewports` are clipped.
    void Walk(Canvas& canvas, const std::set<const GameObject*>& viewports,
              const std::function<void(const Visit&)>& visitor);
    static std::set<const GameObject*> ScrollViewports();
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
};

}  // namespace engine
