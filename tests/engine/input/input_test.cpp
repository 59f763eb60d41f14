/*
 * Feeds touches, mouse, keys and focus losses into Input through its Inject calls and checks what
 * it reports frame after frame. Injected events wait in a queue until Frame() steps the engine, so
 * the tests inject, step and then read. A press and a release queued together must show on
 * separate frames, which many of the cases here turn on. Input is reached through static calls, so
 * a test that needs a fresh start replaces the engine.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/api.h"

namespace engine {
namespace {

const char* PhaseName(TouchPhase p) {
    // There is no default, so a compiler that warns about unhandled enumerators points here when a
    // phase is added. The "?" below is reached only by a value outside the listed phases.
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// "1 Began (10,10) d(0,0)" per touch, so a failure shows the whole frame.
std::string Describe(const std::vector<Touch>& touches) {
    std::string out;
    for (auto& t : touches) {
        // The separator goes between touches only, and no touches give an empty string, which is
        // what "" means in the cases below.
        if (!out.empty()) out += "; ";
        // The casts cut off fractions, so 10.9 would print as 10. The cases use whole numbers,
        // where nothing is lost.
        out += std::to_string(t.fingerId) + " " + PhaseName(t.phase) + " (" +
               std::to_string(static_cast<int>(t.position.x)) + "," +
               std::to_string(static_cast<int>(t.position.y)) + ") d(" +
               std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
               std::to_string(static_cast<int>(t.deltaPosition.y)) + ")";
    }
    return out;
}

// The engine is held by pointer so that a test can end it and start another midway.
class InputTest : public ::testing::Test {
protected:
    void Frame() { engine->Step(1.0f / 60.0f); }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

// One frame of a sequence: what is injected before it, and the touches it shows.
struct FrameCase {
    // Runs before the frame is stepped; the touches are compared after it.
    std::function<void()> inject;
    std::string touches;
};

// The frames of one case share an engine, so each starts from what the one before left behind.
struct PhaseCase {
    const char* name;
    std::vector<FrameCase> frames;
};

// This helper and the two after it only queue an event. The lambdas below join them with the comma
// operator, which runs left to right, so events are queued in the order they are written.
void Down(int id, float x, float y) {
    Input::InjectTouch(id, TouchPhase::Began, {x, y});
}
void Move(int id, float x, float y) {
    Input::InjectTouch(id, TouchPhase::Moved, {x, y});
}
void Up(int id, float x, float y) {
    Input::InjectTouch(id, TouchPhase::Ended, {x, y});
}
// Stands for a frame with no new events, on which a held finger turns Stationary and a waiting
// event gets its turn.
void Nothing() {}

// A finger shows at most one press or lift per frame. Two taps queued at once, Down Up Down Up,
// therefore take four frames: Began, Ended, Began, Ended, and a fifth is empty. Moves are merged
// instead: from (10,10) through (11,10) to (13,14) gives one Moved with d(3,4). A move queued with
// the press shifts the Began position, here to (12,10), with a delta of zero. A focus loss waits
// behind earlier presses like a lift would, but ends the touch as Canceled.
const PhaseCase kPhaseCases[] = {
    {"down, hold, up",
     {{[] { Down(1, 10, 20); }, "1 Began (10,20) d(0,0)"},
      {Nothing, "1 Stationary (10,20) d(0,0)"},
      {[] { Up(1, 10, 20); }, "1 Ended (10,20) d(0,0)"},
      {Nothing, ""}}},
    {"down, move, hold, lift elsewhere",
     {{[] { Down(1, 10, 10); }, "1 Began (10,10) d(0,0)"},
      {[] { Move(1, 15, 12); }, "1 Moved (15,12) d(5,2)"},
      {Nothing, "1 Stationary (15,12) d(0,0)"},
      {[] { Up(1, 20, 12); }, "1 Ended (20,12) d(5,0)"},
      {Nothing, ""}}},
    {"press and release within one frame",
     {{[] { Down(1, 5, 5), Up(1, 5, 5); }, "1 Began (5,5) d(0,0)"},
      {Nothing, "1 Ended (5,5) d(0,0)"},
      {Nothing, ""}}},
    {"two taps within one frame",
     {{[] { Down(1, 1, 1), Up(1, 1, 1), Down(1, 7, 7), Up(1, 7, 7); }, "1 Began (1,1) d(0,0)"},
      {Nothing, "1 Ended (1,1) d(0,0)"},
      {Nothing, "1 Began (7,7) d(0,0)"},
      {Nothing, "1 Ended (7,7) d(0,0)"},
      {Nothing, ""}}},
    {"moves within one frame add up",
     {{[] { Down(1, 10, 10); }, "1 Began (10,10) d(0,0)"},
      {[] { Move(1, 11, 10), Move(1, 13, 14); }, "1 Moved (13,14) d(3,4)"}}},
    {"a move on the frame it goes down keeps Began",
     {{[] { Down(1, 10, 10), Move(1, 12, 10); }, "1 Began (12,10) d(0,0)"},
      {Nothing, "1 Stationary (12,10) d(0,0)"}}},
    {"a move to the same place is stationary",
     {{[] { Down(1, 10, 10); }, "1 Began (10,10) d(0,0)"},
      {[] { Move(1, 10, 10); }, "1 Stationary (10,10) d(0,0)"}}},
    {"canceled",
     {{[] { Down(1, 3, 3); }, "1 Began (3,3) d(0,0)"},
      {[] {
           // Injected directly, as the helpers above cover only Began, Moved and Ended.
           Input::InjectTouch(1, TouchPhase::Canceled, {3, 3});
       },
       "1 Canceled (3,3) d(0,0)"},
      {Nothing, ""}}},
    {"move and lift of a finger that is not down are dropped",
     {{[] { Move(4, 1, 1), Up(4, 1, 1); }, ""}, {[] { Down(4, 2, 2); }, "4 Began (2,2) d(0,0)"}}},
    {"a focus loss cancels a finger where it is",
     {{[] { Down(1, 10, 10); }, "1 Began (10,10) d(0,0)"},
      {[] { Move(1, 15, 10), Input::InjectFocusLost(); }, "1 Canceled (15,10) d(5,0)"},
      {[] { Up(1, 15, 10); }, ""}}},
    {"a finger that goes down just before a focus loss is canceled on the next frame",
     {{[] { Down(1, 5, 5), Input::InjectFocusLost(); }, "1 Began (5,5) d(0,0)"},
      {Nothing, "1 Canceled (5,5) d(0,0)"},
      {Nothing, ""}}},
    {"a press waiting behind a tap is canceled after it",
     {{[] { Down(1, 1, 1), Up(1, 1, 1), Down(1, 7, 7), Input::InjectFocusLost(); },
       "1 Began (1,1) d(0,0)"},
      {Nothing, "1 Ended (1,1) d(0,0)"},
      {Nothing, "1 Began (7,7) d(0,0)"},
      {Nothing, "1 Canceled (7,7) d(0,0)"},
      {Nothing, ""}}},
    {"a finger down after the focus loss stays down",
     {{[] { Down(1, 3, 3); }, "1 Began (3,3) d(0,0)"},
      {[] { Input::InjectFocusLost(), Down(2, 8, 8); },
       "1 Canceled (3,3) d(0,0); 2 Began (8,8) d(0,0)"},
      {Nothing, "2 Stationary (8,8) d(0,0)"}}},
    {"the held mouse is canceled like a finger",
     {{[] {
           // The held left button is reported as finger 0.
           Input::InjectMouse({30, 40}, true);
       },
       "0 Began (30,40) d(0,0)"},
      {[] {
           // The move before the focus loss still counts: 35 - 30 gives the delta of 5 on the
           // Canceled touch.
           Input::InjectMouse({35, 40}, true), Input::InjectFocusLost();
       },
       "0 Canceled (35,40) d(5,0)"},
      {[] {
           // The button was already let go by the focus loss, so this late release must not
           // produce an Ended touch.
           Input::InjectMouse({35, 40}, false);
       },
       ""}}},
    {"two fingers keep the order they went down in",
     {{[] { Down(2, 100, 100); }, "2 Began (100,100) d(0,0)"},
      {[] { Down(1, 50, 50), Move(2, 110, 100); },
       "2 Moved (110,100) d(10,0); 1 Began (50,50) d(0,0)"},
      {[] { Up(2, 110, 100); }, "2 Ended (110,100) d(0,0); 1 Stationary (50,50) d(0,0)"},
      {Nothing, "1 Stationary (50,50) d(0,0)"}}},
};

TEST_F(InputTest, TouchPhasesOverFrames) {
    for (auto& c : kPhaseCases) {
        SCOPED_TRACE(c.name);
        // Ends the old engine before the next is built. Assigning the new one directly would
        // construct it while the old one was still alive, and only then destroy the old one.
        engine = nullptr;
        engine = std::make_unique<Engine>();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // Counted from 1, so the trace names the frame by its place in the case.
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            c.frames[i].inject();
            Frame();
            EXPECT_EQ(Describe(Input::touches()), c.frames[i].touches);
            // The count must agree with the list on every frame, including the empty ones.
            EXPECT_EQ(Input::touchCount(), static_cast<int>(Input::touches().size()));
        }
    }
}

TEST_F(InputTest, InjectedInputShowsFromTheNextFrame) {
    Down(1, 1, 1);
    Input::InjectKey(KeyCode::Space, true);
    // Read before the step on purpose: an injected event must not show in the middle of a frame.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, GetTouchOutOfRangeIsNoTouch) {
    Down(1, 1, 1);
    Frame();
    // The argument is an index into the frame's touches, not a finger id: finger 1 sits at index
    // 0. An index below or past the list gives a touch with id -1 and phase Canceled.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
}

TEST_F(InputTest, MouseIsTouchZeroWhileTheLeftButtonIsHeld) {
    // With the button up, the report moves the mouse but makes no touch.
    Input::InjectMouse({30, 40}, false);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), (Vector2{30, 40}));

    Input::InjectMouse({30, 40}, true);
    Frame();
    EXPECT_EQ(Describe(Input::touches()), "0 Began (30,40) d(0,0)");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    // Still held, so this is a move and not a second press: GetMouseButtonDown goes back to false
    // while GetMouseButton stays true.
    Input::InjectMouse({35, 50}, true);
    Frame();
    EXPECT_EQ(Describe(Input::touches()), "0 Moved (35,50) d(5,10)");
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{35, 50}));

    Input::InjectMouse({35, 50}, false);
    Frame();
    // On the frame of the release the touch is still listed, as Ended, while GetMouseButton is
    // already false.
    EXPECT_EQ(Describe(Input::touches()), "0 Ended (35,50) d(0,0)");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // Plain motion after the release moves the mouse only; the touch and the button-up edge are
    // gone.
    Input::InjectMouse({60, 70}, false);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{60, 70}));
}

TEST_F(InputTest, MouseClickWithinOneFrameShowsDownThenUp) {
    Input::InjectMouse({10, 10}, true);
    Input::InjectMouse({10, 10}, false);
    // The Ended touch one frame later must stay at (10,10) and not be dragged to (90,90), though
    // mousePosition does follow this motion.
    Input::InjectMouse({90, 90}, false);  // motion after the release
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Describe(Input::touches()), "0 Began (10,10) d(0,0)");
    // The release was queued with the press, so it had to wait for this second frame.
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Describe(Input::touches()), "0 Ended (10,10) d(0,0)");
    EXPECT_EQ(Input::mousePosition(), (Vector2{90, 90}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseAndAFingerTogether) {
    Input::InjectMouse({10, 10}, true);
    Down(1, 200, 300);
    Frame();
    // The mouse takes id 0, so it can share the list with finger 1 without a clash.
    EXPECT_EQ(Describe(Input::touches()), "0 Began (10,10) d(0,0); 1 Began (200,300) d(0,0)");
}

TEST_F(InputTest, AFocusLossLetsGoOfEveryKeyAndButtonAndForgetsThem) {
    Input::InjectKey(KeyCode::Left, true);
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectMouseButton(1, true);
    Input::InjectMouse({30, 40}, true);
    Frame();
    // The first frame shows the presses and this one makes them plain holds, so what follows is
    // tested on keys held for a while.
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::Left));
    ASSERT_FALSE(Input::GetKeyDown(KeyCode::Left)) << "held: pressed on its first frame only";

    // One call must release both keys and both buttons on the next frame, each with its up edge.
    Input::InjectFocusLost();
    Frame();
    for (KeyCode key : {KeyCode::Left, KeyCode::Space}) {
        EXPECT_FALSE(Input::GetKey(key));
        EXPECT_TRUE(Input::GetKeyUp(key));
    }
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Right)) << "a key that was up does not come up";
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{30, 40})) << "the mouse stays where it was";

    // The lifts the window may still send are of nothing; a new press is a press.
    Input::InjectKey(KeyCode::Left, false);
    Input::InjectMouseButton(1, false);
    // Had the focus loss not cleared the held state, these late lifts would show as a second up
    // edge.
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Left));
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    // Pressing Left again must give a down edge, which it would not if the key were still taken as
    // held.
    Input::InjectKey(KeyCode::Left, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Left));
}

TEST_F(InputTest, AKeyPressedOnTheFrameOfAFocusLossIsUpOnTheNext) {
    Input::InjectKey(KeyCode::Up, true);
    // Queued right behind the press, so the press gets its own frame first and the release follows
    // on the next, as with a quick tap.
    Input::InjectFocusLost();
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Up));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Up));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Up));
}

TEST_F(InputTest, OtherMouseButtons) {
    Input::InjectMouseButton(1, true);
    Input::InjectMouseButton(1, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // The release is queued already but waits a frame, so the button still counts as held here.
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::touchCount(), 0);  // only the left button is a touch
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // Button numbers outside the range answer false, above it as well as below zero.
    EXPECT_FALSE(Input::GetMouseButton(99));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

// One frame of a key's life. In inject, true is a press and false a release; the three flags are
// what GetKey, GetKeyDown and GetKeyUp must then return.
struct KeyFrame {
    std::vector<bool> inject;  // downs and ups queued before the frame
    bool held, down, up;
};

TEST_F(InputTest, KeyEdges) {
    struct Case {
        const char* name;
        std::vector<KeyFrame> frames;
    };
    // With {true, false} queued at once, the first frame reads held and down, the second reads
    // only up, and the third nothing. A second press while the key is held leaves held true and
    // sets no down edge.
    const Case cases[] = {
        {"press, hold, release",
         {{{true}, true, true, false},
          {{}, true, false, false},
          {{false}, false, false, true},
          {{}, false, false, false}}},
        {"press and release within one frame",
         {{{true, false}, true, true, false}, {{}, false, false, true}, {{}, false, false, false}}},
        {"a repeated press while held is no new edge",
         {{{true}, true, true, false}, {{true}, true, false, false}}},
        {"a release of a key that is up is nothing", {{{false}, false, false, false}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine = nullptr;
        engine = std::make_unique<Engine>();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            // All of the frame's events are queued before the single step, so several edges can
            // compete for the same frame.
            for (bool d : c.frames[i].inject) Input::InjectKey(KeyCode::Escape, d);
            Frame();
            EXPECT_EQ(Input::GetKey(KeyCode::Escape), c.frames[i].held);
            EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), c.frames[i].down);
            EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), c.frames[i].up);
            // Space is never injected, so it shows whether the Escape events leak into another
            // key.
            EXPECT_FALSE(Input::GetKey(KeyCode::Space));
        }
    }
}

TEST_F(InputTest, AWaitingEdgeDelaysOnlyItsOwnFingerOrKey) {
    // The lift of finger 1 has to wait for the second frame. The key and finger 2 are queued
    // behind it and must still show on the first, so waiting must not hold up the whole queue.
    Down(1, 1, 1), Up(1, 1, 1);
    Input::InjectKey(KeyCode::F11, true);
    Down(2, 5, 5);
    Frame();
    EXPECT_EQ(Describe(Input::touches()), "1 Began (1,1) d(0,0); 2 Began (5,5) d(0,0)");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F11));
    Frame();
    EXPECT_EQ(Describe(Input::touches()), "1 Ended (1,1) d(0,0); 2 Stationary (5,5) d(0,0)");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F11));
    EXPECT_TRUE(Input::GetKey(KeyCode::F11));
}

TEST_F(InputTest, ANewEngineStartsClean) {
    Down(1, 1, 1);
    Input::InjectMouse({5, 5}, true);
    Input::InjectMouseButton(2, true);
    Input::InjectKey(KeyCode::Space, true);
    Frame();
    // The two are finger 1 and the mouse; button 2 and the key make no touch.
    ASSERT_EQ(Input::touchCount(), 2);
    Up(1, 1, 1);  // still queued when the engine goes
    Input::InjectKey(KeyCode::Return, true);

    engine = nullptr;
    engine = std::make_unique<Engine>();
    // Read before the new engine has stepped, so held state must be gone from the start and not
    // only after a frame.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_EQ(Input::mousePosition(), (Vector2{}));
    // Stepping now would bring out anything left in the queue, such as the Return press made just
    // before the old engine ended.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
}

}  // namespace
}  // namespace engine
