/*
 * Checks mouse wheel input, both injected directly and read from SDL wheel events passed to
 * HandleSdlInputEvent. Turns collect until the next engine step, show as mouseScrollDelta for that
 * frame and are then gone.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/api.h"
#include "engine/input/detail/sdl_events.h"

namespace engine {
namespace {

class ScrollTest : public ::testing::Test {
protected:
    ScrollTest() { Screen::SetSize(540, 960); }

    static SDL_Event Wheel(int x, int y, bool flipped = false, bool fromTouch = false) {
        // Zeroed first, so the fields not set here have a known value.
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = x, e.wheel.y = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        // SDL_TOUCH_MOUSEID is how SDL marks mouse events it makes from touches.
        e.wheel.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
        return e;
    }
    void Frame() { engine.Step(1.0f / 60); }

    Engine engine;
};

TEST_F(ScrollTest, TurnsBeforeAFrameAddUpAndLastThatFrameOnly) {
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
    Input::InjectScroll({0, 1});
    // Adds to the first turn: 1 + 2 is read as 3 after the step.
    Input::InjectScroll({0, 2});
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0})) << "seen from the next frame on";
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
}

TEST_F(ScrollTest, TheWheelOfTheWindowIsReadInNotches) {
    struct Case {
        SDL_Event event;
        Vector2 delta;
    };
    for (const Case& c :
         {Case{Wheel(0, 1), {0, 1}}, Case{Wheel(0, -2), {0, -2}}, Case{Wheel(1, 0), {1, 0}},
          // A wheel set to turn the other way ("natural") reads as it feels.
          Case{Wheel(0, 1, true), {0, -1}},
          // A touch screen's made-up wheel: its fingers come on their own.
          Case{Wheel(0, 3, false, true), {0, 0}}}) {
        // True is expected for the touch-made wheel too, although its delta stays zero.
        EXPECT_TRUE(HandleSdlInputEvent(c.event, 540, 960));
        Frame();
        EXPECT_EQ(Input::mouseScrollDelta(), c.delta) << c.event.wheel.x << "," << c.event.wheel.y;
    }
}

TEST_F(ScrollTest, ANewEngineStartsWithNoTurnQueued) {
    // Queued while the fixture's engine is alive; the one built below must not receive it.
    Input::InjectScroll({0, 5});
    {
        Engine next;
        next.Step(1.0f / 60);
        EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
    }
}

}  // namespace
}  // namespace engine
