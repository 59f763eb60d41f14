/*
 * Checks how HandleSdlInputEvent turns SDL events into the engine's input, mostly through the Feed
 * helper. The tests build events by hand, feed them, step the engine and read Input or
 * Application. They cover the change from SDL's top-left origin and window units to screen pixels
 * with a bottom-left origin, the numbering of fingers, key repeats, and what losing the focus or
 * hiding the window does.
 */
#include "engine/input/detail/sdl_events.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/api.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

class SdlEventsTest : public ::testing::Test {
protected:
    // Positions are converted to this size, so the expected numbers below depend on it.
    SdlEventsTest() { Screen::SetSize(540, 960); }

    // The which field stays 0, so the event counts as one from a real mouse.
    static SDL_Event MouseButton(bool down, int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x, e.button.y = y;
        return e;
    }
    static SDL_Event MouseMotion(int x, int y, bool leftHeld) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x, e.motion.y = y;
        // SDL reports the buttons held during a motion as a bit mask, and this sets the left one.
        e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
        return e;
    }
    // The position is a fraction of the window from 0 to 1, with y running down. The touch device
    // is the same for all fingers, so they differ by finger id alone.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // The default window size equals the screen size, so nothing is scaled unless a test passes
    // another one.
    void Feed(const SDL_Event& e, int w = 540, int h = 960) { HandleSdlInputEvent(e, w, h); }

    Engine engine;
};

TEST_F(SdlEventsTest, MouseIsFlippedToBottomLeftOrigin) {
    Feed(MouseButton(true, 100, 60));
    engine.Step(0.016f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The y axis is flipped: 960 - 60 = 900.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 900}));

    Feed(MouseMotion(110, 50, true));
    engine.Step(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Going from 60 to 50 in the window is a move up, so the delta in y is +10 after the flip.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 10}));

    Feed(MouseButton(false, 110, 50));
    // Motion after the release moves the mouse to the top-left corner, which reads as (0,960),
    // while the touch still ends.
    Feed(MouseMotion(0, 0, false));
    engine.Step(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{0, 960}));
}

TEST_F(SdlEventsTest, MouseIsScaledFromWindowUnitsToScreenPixels) {
    // The window is half the screen in each direction, so x is 100 * 2 = 200 and y is (480 - 60) *
    // 2 = 840.
    Feed(MouseMotion(100, 60, false), 270, 480);
    engine.Step(0.016f);
    EXPECT_EQ(Input::mousePosition(), (Vector2{200, 840}));
}

TEST_F(SdlEventsTest, OtherButtonsAreNotTouches) {
    Feed(MouseButton(true, 5, 5, SDL_BUTTON_RIGHT));
    Feed(MouseButton(true, 5, 5, SDL_BUTTON_MIDDLE));
    engine.Step(0.016f);
    EXPECT_EQ(Input::touchCount(), 0);
    // Right is button 1 and middle is 2. SDL numbers them the other way round, with middle before
    // right, so the mapping is more than a shift by one.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlEventsTest, MouseEventsMadeFromTouchesAreSkipped) {
    SDL_Event e = MouseButton(true, 5, 5);
    // SDL also sends the touch itself as a finger event, so taking this one as well would count
    // one press twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    Feed(e);
    engine.Step(0.016f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEventsTest, FingersAreNormalisedFlippedAndNumberedFromOne) {
    // SDL's finger ids can be any number; the engine hands out 1 and 2 in the order the fingers go
    // down. The position is 0.25 * 540 = 135 and (1 - 0.75) * 960 = 240.
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));
    Feed(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    engine.Step(0.016f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{135, 240}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{270, 480}));

    Feed(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.25f));
    Feed(Finger(SDL_FINGERUP, 9001, 0.25f, 0.75f));
    engine.Step(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // Only y changed: (1 - 0.25) * 960 = 720.
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{270, 720}));

    // The lifted finger's number is free again for the next one.
    Feed(Finger(SDL_FINGERDOWN, 5, 0, 0));
    engine.Step(0.016f);
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 2 has moved up to index 0 and the new finger comes after it, although its number is
    // 1: the list follows the order of going down, not the ids.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{0, 960}));
}

TEST_F(SdlEventsTest, ANewEngineKnowsNoFingerOfTheLastOne) {
    // Held in an optional so that this engine can be ended midway, with its fingers still down.
    std::optional<Engine> first{std::in_place};
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    first->Step(0.016f);
    ASSERT_EQ(Input::touchCount(), 2);
    first.reset();  // the fingers are still down as it ends

    Engine next;
    Feed(Finger(SDL_FINGERMOTION, 9001, 0.1f, 0.1f));  // never seen going down here
    Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    next.Step(0.016f);
    ASSERT_EQ(Input::touchCount(), 1);
    // Number 1 is free again, so the fingers left down in the first engine no longer hold theirs.
    // The motion of 9001 adds no touch, which keeps the count at one.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(SdlEventsTest, KeysWithoutRepeats) {
    Feed(Key(true, SDLK_ESCAPE));
    Feed(Key(true, SDLK_F11));
    Feed(Key(true, SDLK_a));  // not a key the game binds
    // Calls the handler directly, because Feed drops the result that is checked here.
    EXPECT_TRUE(HandleSdlInputEvent(Key(true, SDLK_SPACE), 540, 960));
    engine.Step(0.016f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F11));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));

    Feed(Key(false, SDLK_ESCAPE));
    Feed(Key(true, SDLK_ESCAPE, true));  // the system's repeat while held is no new press
    engine.Step(0.016f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // A repeat wrongly taken as a press would have waited behind the release and shown on this
    // frame, so the step is needed to catch it.
    engine.Step(0.016f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(SdlEventsTest, TheMKeyIsBound) {
    Feed(Key(true, SDLK_m));
    engine.Step(0.016f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::M));
}

TEST_F(SdlEventsTest, AWindowThatLosesTheFocusLetsGoOfKeysButtonsAndFingers) {
    Feed(Key(true, SDLK_RIGHT));
    Feed(MouseButton(true, 100, 60));
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    engine.Step(0.016f);
    // The mouse and the finger; the key makes no touch.
    ASSERT_EQ(Input::touchCount(), 2);

    EXPECT_TRUE(HandleSdlInputEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST), 540, 960));
    engine.Step(0.016f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Right));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Right));
    // The touches are still listed for the frame on which they are canceled, so code that follows
    // them can see the end.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Application::isPaused()) << "a window behind another one still runs";

    // The finger's lift comes after: it belongs to no touch now.
    Feed(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    // The release that arrives late must not give a second button-up edge.
    Feed(MouseButton(false, 100, 60));
    engine.Step(0.016f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlEventsTest, TheProgramPausesWhileTheWindowIsOutOfSightOrInTheBackground) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool paused;
    };
    // These app events carry nothing but their type.
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    // The rows run in order on one engine, each starting from the state the last one left. Pausing
    // and resuming rows alternate, so each of them has to change the state to pass. The final row
    // starts unpaused and shows that moving the window does not pause.
    for (const Case& c :
         {Case{"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), true},
          Case{"restored", Window(SDL_WINDOWEVENT_RESTORED), false},
          Case{"hidden", Window(SDL_WINDOWEVENT_HIDDEN), true},
          Case{"shown", Window(SDL_WINDOWEVENT_SHOWN), false},
          Case{"minimised again", Window(SDL_WINDOWEVENT_MINIMIZED), true},
          Case{"maximised from the task bar", Window(SDL_WINDOWEVENT_MAXIMIZED), false},
          Case{"to the background", app(SDL_APP_WILLENTERBACKGROUND), true},
          Case{"back", app(SDL_APP_DIDENTERFOREGROUND), false},
          Case{"in the background", app(SDL_APP_DIDENTERBACKGROUND), true},
          Case{"coming back", app(SDL_APP_WILLENTERFOREGROUND), false},
          Case{"moved, not a pause", Window(SDL_WINDOWEVENT_MOVED), false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(HandleSdlInputEvent(c.event, 540, 960));
        // The state is read after a step, as with the other input.
        engine.Step(0.016f);
        EXPECT_EQ(Application::isPaused(), c.paused);
    }
}

TEST_F(SdlEventsTest, OtherEventsAreNotInput) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    // False tells the caller that the event was not taken as input; the handled ones above return
    // true.
    EXPECT_FALSE(HandleSdlInputEvent(e, 540, 960));
}

}  // namespace
}  // namespace engine
