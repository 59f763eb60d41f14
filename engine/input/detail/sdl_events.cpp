/*
 * Turns SDL events into queued input and pause changes. `HandleSdlInputEvent` picks a branch by
 * event type, converts positions to `Screen` pixels with y up, and hands the result to `Input`,
 * whose queue is applied when the next frame begins. Mouse and fingers come through separate
 * branches, so the copies SDL makes of one as the other are swallowed. Finger ids live in the
 * current engine's `InputState`, so an engine must exist before events are fed in.
 */
#include "engine/input/detail/sdl_events.h"

#include <SDL.h>

#include <cstdint>

#include "engine/core/application.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

Vector2 MousePoint(int x, int y, int windowWidth, int windowHeight) {
    // A window of 800x600 with a `Screen` of 1600x1200 scales by 2: the mouse at (200, 150)
    // becomes (400, 900). A zero size, which would divide by zero, scales by 1 instead.
    float sx = windowWidth > 0 ? static_cast<float>(Screen::width()) / windowWidth : 1;
    float sy = windowHeight > 0 ? static_cast<float>(Screen::height()) / windowHeight : 1;
    return {x * sx, (windowHeight - y) * sy};
}

// SDL gives finger positions as fractions of the window from its top-left, so no window size is
// needed: (0.25, 0.25) on a 1600x1200 screen becomes (400, 900).
Vector2 FingerPoint(float x, float y) {
    return {x * Screen::width(), (1 - y) * Screen::height()};
}

KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_m:
            return KeyCode::M;
        default:
            // The caller drops `None`, so an unbound key never reaches the queue.
            return KeyCode::None;
    }
}

// SDL's button numbers (1 left, 2 middle, 3 right, ...) to ours (0 left, 1 right, 2 middle).
int ButtonOf(uint8_t button) {
    // The fourth SDL button becomes 3, and so on; `InputState` ignores results of 8 and above.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return button - 1;
    }
}

// The window's events that matter to play: the focus leaving it, and the window going out of
// sight or coming back, which pause and resume the program as going to the background does.
void HandleWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
        // The key-up of a held key goes to whichever window has the focus by then, so without this
        // the key would stay down here.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::InjectFocusLost();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            Application::SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            Application::SetPaused(false);
            break;
        default:
            break;
    }
}

}  // namespace

bool HandleSdlInputEvent(const SDL_Event& event, int windowWidth, int windowHeight) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // A touch screen also sends mouse events; its fingers come on their own.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Motion carries the button state along: passing false during a drag would queue a
            // release of the left button.
            Input::InjectMouse(
                MousePoint(event.motion.x, event.motion.y, windowWidth, windowHeight),
                (event.motion.state & SDL_BUTTON_LMASK) != 0);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            int button = ButtonOf(event.button.button);
            // `InjectMouseButton` ignores button 0, so the left button has to take the other path,
            // which also makes it touch 0.
            if (button == 0)
                Input::InjectMouse(
                    MousePoint(event.button.x, event.button.y, windowWidth, windowHeight), down);
            else
                Input::InjectMouseButton(button, down);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // With flipped ("natural") scrolling SDL reports the opposite sign; undoing it keeps y
            // positive for a turn away from the player.
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::InjectScroll({sign * static_cast<float>(event.wheel.x),
                                 sign * static_cast<float>(event.wheel.y)});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse, already handled
            // SDL finger ids are arbitrary 64-bit numbers per touch device; the game sees small
            // ids from 1 up (0 is the mouse).
            InputState& input = Engine::current().input();
            // Only a finger going down may claim a new id; motion and lifts just look one up.
            int id = input.PlatformFinger(f.touchId, f.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) return true;  // motion or lift of a finger we never saw go down
            TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
            Input::InjectTouch(id, phase, FingerPoint(f.x, f.y));
            // The id is free at once, though the lift is still queued. A new finger may take it
            // before the next frame; its press then waits behind the lift, showing as Ended on one
            // frame and Began on the next.
            if (phase == TouchPhase::Ended) input.ReleasePlatformFinger(f.touchId, f.fingerId);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is not a new press, but it still counts as handled.
            if (event.key.repeat) return true;
            KeyCode key = KeyOf(event.key.keysym.sym);
            if (key != KeyCode::None) Input::InjectKey(key, event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            Application::SetPaused(true);
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            Application::SetPaused(false);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
