#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

/// The phases of a touch, as a finger goes down, moves and lifts.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions are screen pixels with the origin at the bottom-left
/// corner and y growing upwards (as `Camera::ScreenToWorldPoint` takes them).
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// Keys the desktop game binds.
enum class KeyCode { None, Escape, Space, Return, F11, Left, Right, Up, Down, Backspace, M };

/// Touches, the mouse (reported as touch 0 while its left button is held) and keys of the current
/// engine, as they stand this frame. Platform events and tests feed it through the `Inject...`
/// calls; what is injected shows from the next frame on. A finger or key changes at most once a
/// frame: a press and a release queued together show as Began (down) on one frame and Ended (up)
/// on the next. Fingers use ids from 1 up; id 0 is the mouse. Needs an engine, as `Time` does;
/// a new engine starts with nothing down and nothing queued.
class Input {
public:
    static int touchCount();
    /// A touch by index, in the order the fingers went down; fingerId -1 (phase Canceled) when
    /// there is no such touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// How far the mouse wheel turned this frame, in notches: y up (away from the player) is
    /// positive, x to the right. Zero on a frame with no turn.
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    /// A finger (not the mouse) goes down, moves or lifts at a screen position.
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    /// The mouse moves to a position, with its left button down or up.
    static void InjectMouse(Vector2 position, bool leftDown);
    /// Another mouse button (1 right, 2 middle) goes down or up; the left one goes through
    /// `InjectMouse`, as it is also touch 0.
    static void InjectMouseButton(int button, bool down);
    static void InjectKey(KeyCode key, bool down);
    /// The wheel turns by `delta` notches; the turns queued before a frame add up in it.
    static void InjectScroll(Vector2 delta);
    /// The window lost the keyboard and the pointer: what was down before lets go, as if every
    /// key, button and finger came up where it is. Touches end as Canceled (the mouse's touch
    /// too), which is no tap and no release, so that nothing is fired or clicked by it. The
    /// platform fingers are forgotten: their later lifts go unheard.
    static void InjectFocusLost();
};

}  // namespace engine
