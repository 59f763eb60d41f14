#pragma once

#include <string_view>

#include "engine/scene/field_reader.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

/// What happens when content is dragged past its edge.
enum class MovementType { Unrestricted, Elastic, Clamped };
bool FromName(std::string_view name, MovementType& out);

/// A scrolling view: dragging moves `content` inside `viewport` (the scroll view's own
/// rectangle when not given), which clips what is drawn and pressed. Released, the content
/// glides on (`inertia`) and, when past an edge, springs back (`Elastic`, in about
/// `elasticity` seconds) or never passes it (`Clamped`). Content smaller than the viewport is
/// held where its pivot puts it. Time is unscaled: a paused game still scrolls.
class ScrollRect : public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    /// The fraction of the speed left after one second.
    float decelerationRate = 0.135f;
    /// Called with the normalized position when the content moved this frame.
    UiEvent<Vector2> onValueChanged;

    /// Pixels of the viewport's space per second.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    /// 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float x);
    void setVerticalNormalizedPosition(float y);

    /// The rectangle that shows the content and clips it.
    RectTransform* viewRect() const;

    bool handlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Fields(FieldList<ScrollRect>& f) {
        f("content", &ScrollRect::content)("viewport", &ScrollRect::viewport)(
            "horizontal", &ScrollRect::horizontal)("vertical", &ScrollRect::vertical)(
            "movementType", &ScrollRect::movementType)("elasticity", &ScrollRect::elasticity)(
            "inertia", &ScrollRect::inertia)("decelerationRate", &ScrollRect::decelerationRate);
    }

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    // The view's and the content's rectangles in the view's space; false when not placed.
    bool ComputeBounds(Bounds& view, Bounds& contentBounds);
    // How far the content must move (view space) to sit within its limits after moving by delta.
    Vector2 CalculateOffset(const Bounds& view, const Bounds& contentBounds, Vector2 delta) const;
    // Moves the content by a displacement in the view's space.
    void MoveContent(Vector2 viewDelta);
    bool ScreenToView(Vector2 screen, Vector2& out);

    bool dragging_ = false;
    Vector2 velocity_;
    Vector2 pointerStart_;
    Vector2 contentStart_;  // the content's local position when the drag began
    Vector2 displacement_;  // how far the drag has moved the content (view space)
    Vector2 lastContentMin_;
    bool haveLast_ = false;
};

}  // namespace engine
