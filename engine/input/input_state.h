#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/input/input.h"

namespace engine {

/// The touches, mouse and keys of one engine, and what was injected for its next frame (see
/// `Input` for the rules). A new engine starts with nothing down.
class InputState {
public:
    static constexpr int kMouseButtons = 8;
    static constexpr int kKeys = static_cast<int>(KeyCode::M) + 1;

    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 mousePosition() const { return mousePosition_; }
    bool button(int b) const { return ValidButton(b) && button_[b]; }
    bool buttonDown(int b) const { return ValidButton(b) && buttonDown_[b]; }
    bool buttonUp(int b) const { return ValidButton(b) && buttonUp_[b]; }
    bool key(KeyCode k) const { return KeyIndex(k) >= 0 && key_[KeyIndex(k)]; }
    bool keyDown(KeyCode k) const { return KeyIndex(k) >= 0 && keyDown_[KeyIndex(k)]; }
    bool keyUp(KeyCode k) const { return KeyIndex(k) >= 0 && keyUp_[KeyIndex(k)]; }
    Vector2 scrollDelta() const { return scroll_; }

    void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    void InjectMouse(Vector2 position, bool leftDown);
    void InjectMouseButton(int button, bool down);
    void InjectKey(KeyCode key, bool down);
    void InjectScroll(Vector2 delta) { scrollQueued_ += delta; }
    /// Everything down when the queue reaches this point lets go (see `Input::InjectFocusLost`).
    void InjectFocusLost();
    /// Applies what was injected since the last frame.
    void BeginFrame();

    /// The game's finger id (1 up) of a platform finger; a new finger gets the lowest free one
    /// when `create`, else -1 for a finger never seen going down.
    int PlatformFinger(std::int64_t device, std::int64_t finger, bool create);
    /// Frees the id of a lifted platform finger.
    void ReleasePlatformFinger(std::int64_t device, std::int64_t finger);

    /// The index of a bound key, -1 for KeyCode::None or an unknown value.
    static int KeyIndex(KeyCode key) {
        int i = static_cast<int>(key);
        return i > 0 && i < kKeys ? i : -1;
    }
    static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }

private:
    // FocusLost marks the place in the queue where everything lets go.
    enum class EventKind { Touch, Mouse, MouseButton, Key, FocusLost };
    struct Event {
        EventKind kind;
        int id = 0;  // finger id, mouse button or key code
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
        bool down = false;
        bool inPlace = false;  // a lift where the finger or mouse is, whatever `position` says
    };

    static std::int64_t Subject(const Event& e);
    Touch* FindTouch(int fingerId);
    bool Apply(const Event& e);
    /// The lifts of everything that is down, or waits to go down, at a focus loss.
    std::vector<Event> FocusLostReleases(const std::deque<Event>& waiting) const;

    std::vector<Touch> touches_;
    std::deque<Event> queue_;
    Vector2 mousePosition_;
    Vector2 scroll_, scrollQueued_;  // the wheel this frame, and what came since
    std::array<bool, kMouseButtons> button_{}, buttonDown_{}, buttonUp_{};
    std::array<bool, kKeys> key_{}, keyDown_{}, keyUp_{};
    std::set<std::int64_t> changed_;  // subjects that went down or up this frame
    std::map<std::pair<std::int64_t, std::int64_t>, int> platformFingers_;
};

}  // namespace engine
