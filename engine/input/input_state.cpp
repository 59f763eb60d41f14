#include "engine/input/input_state.h"

#include <algorithm>

namespace engine {
namespace {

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

}  // namespace

// What one event may change: a finger (the mouse's left button is finger 0), another mouse
// button, or a key. Each changes at most once a frame so that no edge is lost.
std::int64_t InputState::Subject(const Event& e) {
    switch (e.kind) {
        case EventKind::Touch:
            return e.id;
        case EventKind::Mouse:
            return 0;
        case EventKind::MouseButton:
            return (std::int64_t{1} << 40) + e.id;
        case EventKind::Key:
            return (std::int64_t{2} << 40) + e.id;
        case EventKind::FocusLost:
            return std::int64_t{3} << 40;
    }
    return 0;
}

Touch* InputState::FindTouch(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Applies one event; false when it must wait for the next frame (its subject already changed).
bool InputState::Apply(const Event& e) {
    std::int64_t subject = Subject(e);
    bool changed = changed_.count(subject) > 0;

    auto press = [&](int fingerId, Vector2 position) {
        Touch* t = FindTouch(fingerId);
        if (t && !Lifted(*t)) {
            MoveTouch(*t, position);  // already down: a repeated press is a move
            return true;
        }
        if (changed) return false;
        touches_.push_back({fingerId, position, {}, TouchPhase::Began});
        changed_.insert(subject);
        return true;
    };
    auto lift = [&](int fingerId, Vector2 position, TouchPhase phase) {
        Touch* t = FindTouch(fingerId);
        if (!t || Lifted(*t)) return !(t && changed);  // nothing down; a lift of nothing is dropped
        if (changed) return false;
        MoveTouch(*t, e.inPlace ? t->position : position);
        t->phase = phase;
        changed_.insert(subject);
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
                const TouchPhase up = e.inPlace ? TouchPhase::Canceled : TouchPhase::Ended;
                if (e.down ? !press(0, e.position) : !lift(0, e.position, up)) return false;
                (e.down ? buttonDown_ : buttonUp_)[0] = true;
                button_[0] = e.down;
            } else if (held) {
                MoveTouch(*t, e.position);
            }
            if (!e.inPlace) mousePosition_ = e.position;
            return true;
        }
        case EventKind::MouseButton:
            if (button_[e.id] == e.down) return true;
            if (changed) return false;
            button_[e.id] = e.down;
            (e.down ? buttonDown_ : buttonUp_)[e.id] = true;
            changed_.insert(subject);
            return true;
        case EventKind::Key:
            if (key_[e.id] == e.down) return true;  // auto-repeat of a held key
            if (changed) return false;
            key_[e.id] = e.down;
            (e.down ? keyDown_ : keyUp_)[e.id] = true;
            changed_.insert(subject);
            return true;
        case EventKind::FocusLost:
            return true;  // BeginFrame turns it into lifts
    }
    return true;
}

std::vector<InputState::Event> InputState::FocusLostReleases(
    const std::deque<Event>& waiting) const {
    std::vector<Event> lifts;
    auto liftFinger = [&lifts](int fingerId) {
        for (const Event& e : lifts)
            if (e.id == fingerId) return;
        lifts.push_back({EventKind::Touch, fingerId, TouchPhase::Canceled, {}, false, true});
    };
    // Fingers down, and fingers whose press waits: their lift waits behind it.
    for (const Touch& t : touches_)
        if (t.fingerId != 0 && !Lifted(t)) liftFinger(t.fingerId);
    for (const Event& e : waiting)
        if (e.kind == EventKind::Touch && e.id != 0) liftFinger(e.id);
    lifts.push_back({EventKind::Mouse, 0, TouchPhase::Canceled, {}, false, true});
    // A lift of what is up changes nothing, so every button and key gets one.
    for (int b = 1; b < kMouseButtons; ++b)
        lifts.push_back({EventKind::MouseButton, b, TouchPhase::Began, {}, false, true});
    for (int k = 1; k < kKeys; ++k)
        lifts.push_back({EventKind::Key, k, TouchPhase::Began, {}, false, true});
    return lifts;
}

void InputState::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    queue_.push_back({EventKind::Touch, fingerId, phase, position, false});
}

void InputState::InjectMouse(Vector2 position, bool leftDown) {
    queue_.push_back({EventKind::Mouse, 0, TouchPhase::Began, position, leftDown});
}

void InputState::InjectMouseButton(int button, bool down) {
    // The left button is touch 0 and goes through InjectMouse; unknown buttons are ignored.
    if (button <= 0 || button >= kMouseButtons) return;
    queue_.push_back({EventKind::MouseButton, button, TouchPhase::Began, {}, down});
}

void InputState::InjectKey(KeyCode key, bool down) {
    int i = KeyIndex(key);
    if (i < 0) return;
    queue_.push_back({EventKind::Key, i, TouchPhase::Began, {}, down});
}

void InputState::InjectFocusLost() {
    queue_.push_back({EventKind::FocusLost, 0, TouchPhase::Began, {}, false, false});
    // A finger's lift that comes later belongs to no touch any more.
    platformFingers_.clear();
}

void InputState::BeginFrame() {
    std::erase_if(touches_, Lifted);
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    buttonDown_.fill(false);
    buttonUp_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    changed_.clear();
    scroll_ = scrollQueued_;
    scrollQueued_ = {};

    // Events apply in order; once one of a subject waits, the later ones of that subject wait
    // behind it, while other subjects go on.
    std::deque<Event> waiting;
    std::set<std::int64_t> blocked;
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        if (e.kind == EventKind::FocusLost) {
            const std::vector<Event> lifts = FocusLostReleases(waiting);
            queue_.insert(queue_.begin(), lifts.begin(), lifts.end());
            continue;
        }
        std::int64_t subject = Subject(e);
        if (blocked.count(subject) || !Apply(e)) {
            blocked.insert(subject);
            waiting.push_back(e);
        }
    }
    queue_ = std::move(waiting);
}

int InputState::PlatformFinger(std::int64_t device, std::int64_t finger, bool create) {
    auto it = platformFingers_.find({device, finger});
    if (it != platformFingers_.end()) return it->second;
    if (!create) return -1;
    auto taken = [this](int id) {
        for (auto& entry : platformFingers_)
            if (entry.second == id) return true;
        return false;
    };
    int id = 1;
    while (taken(id)) ++id;
    platformFingers_[{device, finger}] = id;
    return id;
}

void InputState::ReleasePlatformFinger(std::int64_t device, std::int64_t finger) {
    platformFingers_.erase({device, finger});
}

}  // namespace engine
