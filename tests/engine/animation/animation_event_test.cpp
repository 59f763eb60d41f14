/*
 * Checks when animation events reach a listener and how often. The fixture's listener notes each
 * message with the frame it came in, so the tests compare lists of frame numbers after running
 * frames or calling `Update` with a chosen step. Later tests let the handler switch state, destroy
 * the object or deactivate it in the middle of a step.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_fixture.h"

namespace engine::testing {
namespace {

using Frames_ = std::vector<int64_t>;

class AnimationEventTest : public AnimationTest {
protected:
    // No state is played here, so a test that does not call `Play` runs the controller's default
    // state, "once".
    AnimationEventTest() : animator(MakeAnimator("events")) {}
    Animator* animator;
};

TEST_F(AnimationEventTest, EventComesOnceOnTheFrameThatReachesItsTime) {
    // 60 fps: 0.25 s is frame 15; the clip ends at 0.5 s (frame 30) with an event right there.
    Frames(14);
    EXPECT_TRUE(listener->heard.empty()) << "not before its time";
    Frame();
    EXPECT_EQ(listener->FramesOf("Halfway"), Frames_{15});
    Frames(15);
    EXPECT_EQ(listener->FramesOf("Closed"), Frames_{30}) << "an event at the very end fires";
    Frames(60);
    EXPECT_EQ(listener->heard.size(), 2u) << "a finished one-shot clip sends nothing more";
}

// The event at time 0 goes out with the first step after `Play`, hence frame 1. Frame 120 ends the
// fourth loop and so also begins the fifth, which makes five laps.
TEST_F(AnimationEventTest, LoopingClipSendsItsEventsEveryLoop) {
    animator->Play("loop");
    Frames(120);  // four loops of 0.5 s
    EXPECT_EQ(listener->FramesOf("Lap"), (Frames_{1, 30, 60, 90, 120})) << "time 0 of each loop";
    EXPECT_EQ(listener->FramesOf("Halfway"), (Frames_{15, 45, 75, 105}));
}

TEST_F(AnimationEventTest, OneLongStepSendsEveryEventItCrosses) {
    animator->Play("loop");
    animator->Update(1.3f);  // loops at 0, 0.5, 1.0; halves at 0.25, 0.75, 1.25
    std::vector<std::string> order;
    for (auto& h : listener->heard) order.push_back(h.message);
    EXPECT_EQ(order,
              (std::vector<std::string>{"Lap", "Halfway", "Lap", "Halfway", "Lap", "Halfway"}));
}

// A double counts in ones only up to 2^53, about 9e15. Adding 1 to a count near 1e20 changes
// nothing, so walking the loops one by one would never finish.
TEST_F(AnimationEventTest, AClipTooShortToCountItsLoopsStillEndsTheStep) {
    // 1e20 passes in one step: far past where a double counts in ones.
    animator->controller = ReadAnimatorController(AssetFile{"test/tiny", {}, R"({
        "states": [ { "name": "spin", "clip": "spin" } ],
        "clips": { "spin": { "length": 1e-20, "loop": true,
                             "events": [ { "time": 0, "message": "Lap" } ] } } })"});
    ASSERT_TRUE(animator->controller);
    animator->Update(1);
    EXPECT_GE(listener->heard.size(), 1u);
    EXPECT_LE(listener->heard.size(), 1001u) << "at most a thousand loops' events per step";
}

// The second run begins after frame 30, so its events come at 30 + 15 and 30 + 30.
TEST_F(AnimationEventTest, PlayingAgainSendsTheEventsAgain) {
    Frames(30);
    animator->Play("once");
    Frames(30);
    EXPECT_EQ(listener->FramesOf("Halfway"), (Frames_{15, 45}));
    EXPECT_EQ(listener->FramesOf("Closed"), (Frames_{30, 60}));
}

// The start is a fraction of the clip: 0.5 of 0.5 s is 0.25 s, exactly the time of "Halfway". The
// first zero step sends the event and the second must not repeat it.
TEST_F(AnimationEventTest, PlayingFromAnEventTimeSendsIt) {
    animator->Play("once", 0, 0.5f);
    animator->Update(0);
    EXPECT_EQ(listener->FramesOf("Halfway"), Frames_{0});
    animator->Update(0);
    EXPECT_EQ(listener->heard.size(), 1u);
}

// The step reaches past 0.5 s, but "Closed" belongs to the state the handler has just left, so it
// is dropped.
TEST_F(AnimationEventTest, HandlerThatSwitchesStateEndsTheOldPass) {
    listener->onHear = [this](const std::string& m) {
        if (m == "Halfway") animator->Play("loop");
    };
    animator->Update(1.0f);  // crosses both events of "once"
    EXPECT_EQ(listener->FramesOf("Closed"), Frames_{});
    EXPECT_EQ(animator->currentStateName(), "loop");
    animator->Update(0);
    EXPECT_EQ(listener->FramesOf("Lap"), Frames_{0}) << "the new state starts at its beginning";
}

TEST_F(AnimationEventTest, HandlerThatDestroysTheObjectStopsTheAnimator) {
    // The handler keeps its own copy of this reference, which turns false once the object is
    // destroyed.
    Ref<GameObject> object(animator->gameObject());
    int heard = 0;
    listener->onHear = [object, &heard](const std::string&) {
        ++heard;
        Destroy(object);
    };
    animator->Update(1.0f);  // both events in one pass: the second must not reach a dead object
    EXPECT_FALSE(object);
    EXPECT_EQ(heard, 1);
    // Further frames must run without the destroyed animator.
    Frames(3);
}

// The first event, at frame 15, switches the object off, and the 25 frames after it do not advance
// the clip. Play restarts from time 0 after frame 40, so the event returns at 40 + 15 = 55.
TEST_F(AnimationEventTest, HandlerThatDeactivatesTheObjectRewindsIt) {
    listener->onHear = [this](const std::string&) { animator->gameObject().SetActive(false); };
    Frames(40);
    EXPECT_EQ(listener->heard.size(), 1u);
    animator->gameObject().SetActive(true);
    Frames(15);
    EXPECT_EQ(listener->FramesOf("Halfway"), (Frames_{15, 55}));
}

// This object has an animator but no listener. Both events come round more than once in 60 frames,
// yet each leaves a single log line.
TEST_F(AnimationEventTest, EventWithoutAReceiverIsLoggedOnce) {
    GameObject* deaf = CreateGameObject("deaf");
    Animator* a = deaf->AddComponent<Animator>();
    a->controller = Resources::Load<AnimatorController>("events");
    a->Play("loop");
    Frames(60);
    EXPECT_EQ(logs.Count("no receiver for animation event 'Lap'"), 1);
    EXPECT_EQ(logs.Count("no receiver for animation event 'Halfway'"), 1);
}

}  // namespace
}  // namespace engine::testing
