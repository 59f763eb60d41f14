#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <set>

namespace engine {
namespace {

constexpr int kMouseButtons = 8;
constexpr int kKeys = static_cast<int>(KeyCode::Backspace) + 1;

enum class EventKind { Touch, Mouse, MouseButton, Key };

struct Event {
    EventKind kind;
    int id = 0;  // finger id, mouse button or key code
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    bool down = false;
};

// What one event may change: a finger (the mouse's left button is finger 0), another mouse
// button, or a key. Each changes at most once a frame so that no edge is lost.
int64_t Subject(const Event& e) {
    switch (e.kind) {
        case EventKind::Touch:
            return e.id;
        case EventKind::Mouse:
            return 0;
        case EventKind::MouseButton:
            return (int64_t{1} << 40) + e.id;
        case EventKind::Key:
            return (int64_t{2} << 40) + e.id;
    }
    return 0;
}

struct State {
    std::vector<Touch> touches;
    std::deque<Event> queue;
    Vector2 mousePosition;
    std::array<bool, kMouseButtons> button{}, buttonDown{}, buttonUp{};
    std::array<bool, kKeys> key{}, keyDown{}, keyUp{};
    std::set<int64_t> changed;  // subjects that went down or up this frame
};

State& state() {
    static State s;
    return s;
}

Touch* FindTouch(int fingerId) {
    for (auto& t : state().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Lifted(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

void MoveTouch(Touch& t, Vector2 position) {
    if (Lifted(t)) return;
    Vector2 step = position - t.position;
    if (step == Vector2{}) return;
    t.position = position;
    // A touch that began this frame has no earlier position to move from.
    if (t.phase == TouchPhase::Began) return;
    t.deltaPosition += step;
    t.phase = TouchPhase::Moved;
}

// Applies one event; false when it must wait for the next frame (its subject already changed).
bool Apply(const Event& e) {
    State& s = state();
    int64_t subject = Subject(e);
    bool changed = s.changed.count(subject) > 0;

    auto press = [&](int fingerId, Vector2 position) {
        Touch* t = FindTouch(fingerId);
        if (t && !Lifted(*t)) {
            MoveTouch(*t, position);  // already down: a repeated press is a move
            return true;
        }
        if (changed) return false;
        s.touches.push_back({fingerId, position, {}, TouchPhase::Began});
        s.changed.insert(subject);
        return true;
    };
    auto lift = [&](int fingerId, Vector2 position, TouchPhase phase) {
        Touch* t = FindTouch(fingerId);
        if (!t || Lifted(*t)) return !(t && changed);  // nothing down; a lift of nothing is dropped
        if (changed) return false;
        MoveTouch(*t, position);
        t->phase = phase;
        s.changed.insert(subject);
        return true;
    };

    switch (e.kind) {
        case EventKind::Touch:
            switch (e.phase) {
                case TouchPhase::Began:
                    return press(e.id, e.position);
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    return lift(e.id, e.position, e.phase);
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    if (Touch* t = FindTouch(e.id)) {
                        if (Lifted(*t)) return !changed;  // waits for the next press, if any
                        MoveTouch(*t, e.position);
                    }
                    return true;
            }
            return true;
        case EventKind::Mouse: {
            Touch* t = FindTouch(0);
            bool held = t && !Lifted(*t);
            if (e.down != held) {
                if (changed) return false;
                if (e.down ? !press(0, e.position) : !lift(0, e.position, TouchPhase::Ended))
                    return false;
                (e.down ? s.buttonDown : s.buttonUp)[0] = true;
                s.button[0] = e.down;
            } else if (held) {
                MoveTouch(*t, e.position);
            }
            s.mousePosition = e.position;
            return true;
        }
        case EventKind::MouseButton:
            if (s.button[e.id] == e.down) return true;
            if (changed) return false;
            s.button[e.id] = e.down;
            (e.down ? s.buttonDown : s.buttonUp)[e.id] = true;
            s.changed.insert(subject);
            return true;
        case EventKind::Key:
            if (s.key[e.id] == e.down) return true;  // auto-repeat of a held key
            if (changed) return false;
            s.key[e.id] = e.down;
            (e.down ? s.keyDown : s.keyUp)[e.id] = true;
            s.changed.insert(subject);
            return true;
    }
    return true;
}

int KeyIndex(KeyCode key) {
    int i = static_cast<int>(key);
    return i > 0 && i < kKeys ? i : -1;
}

bool ButtonIndexOk(int button) {
    return button >= 0 && button < kMouseButtons;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}

Touch Input::GetTouch(int index) {
    auto& touches = state().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        return {-1, {}, {}, TouchPhase::Canceled};
    return touches[index];
}

const std::vector<Touch>& Input::touches() {
    return state().touches;
}

Vector2 Input::mousePosition() {
    return state().mousePosition;
}

bool Input::GetMouseButton(int button) {
    return ButtonIndexOk(button) && state().button[button];
}
bool Input::GetMouseButtonDown(int button) {
    return ButtonIndexOk(button) && state().buttonDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ButtonIndexOk(button) && state().buttonUp[button];
}

bool Input::GetKey(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && state().key[i];
}
bool Input::GetKeyDown(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && state().keyDown[i];
}
bool Input::GetKeyUp(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && state().keyUp[i];
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    state().queue.push_back({EventKind::Touch, fingerId, phase, position, false});
}

void Input::InjectMouse(Vector2 position, bool leftDown) {
    state().queue.push_back({EventKind::Mouse, 0, TouchPhase::Began, position, leftDown});
}

void Input::InjectMouseButton(int button, bool down) {
    // The left button is touch 0 and goes through InjectMouse; unknown buttons are ignored.
    if (button <= 0 || button >= kMouseButtons) return;
    state().queue.push_back({EventKind::MouseButton, button, TouchPhase::Began, {}, down});
}

void Input::InjectKey(KeyCode key, bool down) {
    int i = KeyIndex(key);
    if (i < 0) return;
    state().queue.push_back({EventKind::Key, i, TouchPhase::Began, {}, down});
}

void Input::Reset() {
    state() = State{};
}

void Input::BeginFrame() {
    State& s = state();
    std::erase_if(s.touches, Lifted);
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.changed.clear();

    // Events apply in order; once one of a subject waits, the later ones of that subject wait
    // behind it, while other subjects go on.
    std::deque<Event> waiting;
    std::set<int64_t> blocked;
    while (!s.queue.empty()) {
        Event e = s.queue.front();
        s.queue.pop_front();
        int64_t subject = Subject(e);
        if (blocked.count(subject) || !Apply(e)) {
            blocked.insert(subject);
            waiting.push_back(e);
        }
    }
    s.queue = std::move(waiting);
}

}  // namespace engine
