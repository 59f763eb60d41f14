/*
 * Forwards every call to the `InputState` of the current engine, looked up afresh each time, so
 * nothing is stored here and a new engine brings its own state. Reads show what `BeginFrame` last
 * applied, while the `Inject...` calls queue changes for the next one.
 */
#include "engine/input/input.h"

#include "engine/engine.h"
#include "engine/input/input_state.h"

namespace engine {
namespace {

InputState& State() {
    return Engine::current().input();
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(State().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches();
    if (index < 0 || index >= static_cast<int>(touches.size()))
        return {-1, {}, {}, TouchPhase::Canceled};
    return touches[index];
}

// This is the engine's own list, which `BeginFrame` erases from and appends to: don't keep the
// reference or its elements across frames.
const std::vector<Touch>& Input::touches() {
    return State().touches();
}

Vector2 Input::mousePosition() {
    return State().mousePosition();
}

// Buttons outside 0 to 7 read as up in all three queries.
bool Input::GetMouseButton(int button) {
    return State().button(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().buttonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().buttonUp(button);
}

Vector2 Input::mouseScrollDelta() {
    return State().scrollDelta();
}

bool Input::GetKey(KeyCode key) {
    return State().key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().keyUp(key);
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    State().InjectTouch(fingerId, phase, position);
}

void Input::InjectMouse(Vector2 position, bool leftDown) {
    State().InjectMouse(position, leftDown);
}

void Input::InjectMouseButton(int button, bool down) {
    State().InjectMouseButton(button, down);
}

// `KeyCode::None` and unknown values are dropped without being queued.
void Input::InjectKey(KeyCode key, bool down) {
    State().InjectKey(key, down);
}

void Input::InjectScroll(Vector2 delta) {
    State().InjectScroll(delta);
}

void Input::InjectFocusLost() {
    State().InjectFocusLost();
}

}  // namespace engine
