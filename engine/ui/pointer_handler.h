#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Where the pointer is, for a widget. Positions are screen pixels with the top-left origin.
struct PointerEvent {
    Vector2 position;
    /// Where the press began.
    Vector2 pressPosition;
    /// The move since the last event.
    Vector2 delta;
};

/// A widget that answers the pointer. A press goes to the first handler at or above the
/// topmost raycast target under it that takes presses; a drag to the first that takes drags.
/// When a drag starts on another handler than the press, the press is let go without a click.
class PointerHandler : public Behaviour {
public:
    /// Takes presses (down, up, click).
    virtual bool handlesPress() const { return false; }
    /// Takes drags.
    virtual bool handlesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    /// The press ends (released, or taken over by a drag elsewhere).
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    /// Released over the handler that took the press.
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
};

}  // namespace engine
