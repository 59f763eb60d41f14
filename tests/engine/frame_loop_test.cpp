/*
 * Pins down the order of the phases within one engine frame and how the clocks advance over
 * several. Probes, a system, coroutines and a tween callback append to one shared journal, so
 * comparing its lines compares the order in which they ran. The other tests count fixed steps or
 * read Time after frames of chosen length. Where fixed updates are measured, a frame is run first,
 * because a behaviour gets none until its Start has run.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class FrameLoopTest : public EngineTest {};

// Stands in for physics and animation, to show where they run in the frame.
class SystemProbe : public EngineSystem {
public:
    // Writes the step in whole milliseconds. Adding 0.5 before the cast rounds it, so 0.02 s gives
    // 20 even if the float product falls just short.
    void PhysicsStep(float dt) override {
        Journal().push_back("physics " + std::to_string(static_cast<int>(dt * 1000 + 0.5f)));
    }
    void Animate(float) override { Journal().push_back("animate"); }
    void Render() override { Journal().push_back("render"); }
};

// Like the two coroutines below, it waits before it writes, so each line marks one resumption and
// the loop lasts as long as it is resumed.
Coroutine WaitFixed() {
    for (;;) {
        co_await Wait::FixedUpdate();
        Journal().push_back("co.FixedUpdate");
    }
}
Coroutine WaitFrame() {
    for (;;) {
        co_await Wait::NextFrame();
        Journal().push_back("co.NextFrame");
    }
}
Coroutine WaitEnd() {
    for (;;) {
        co_await Wait::EndOfFrame();
        Journal().push_back("co.EndOfFrame");
    }
}

TEST_F(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
    engine.AddSystem(std::make_unique<SystemProbe>());
    GameObject* object = CreateGameObject("a");
    auto* probe = object->AddComponent<Probe>("a");
    probe->StartCoroutine(WaitFixed());
    probe->StartCoroutine(WaitFrame());
    probe->StartCoroutine(WaitEnd());
    Frame(0.02f);  // Start runs here; fixed updates wait for it
    Journal().clear();

    GameObject* tweened = CreateGameObject("tweened");
    // The tween takes 0.01 s and the frame 0.02 s, so it completes within the measured frame.
    Tween::MoveTo(*tweened, {1, 0, 0}, 0.01f, Ease::Linear,
                  [] { Journal().push_back("tween complete"); });
    // Set between frames, the pause is reported first in the next one, and the other phases still
    // run there.
    Application::SetPaused(true);
    Frame(0.02f);
    EXPECT_EQ(Journal(), (Lines{
                             "a.OnApplicationPause(true)",
                             "a.FixedUpdate",
                             "physics 20",
                             "co.FixedUpdate",
                             "a.Update",
                             "co.NextFrame",
                             "tween complete",
                             "animate",
                             "a.LateUpdate",
                             "render",
                             "co.EndOfFrame",
                         }));
}

TEST_F(FrameLoopTest, FixedStepsFollowTheAccumulatedTime) {
    CreateGameObject("a")->AddComponent<Probe>("a");
    Frame(0.0f);  // Start
    struct Case {
        float dt;
        int steps;
    };
    // 0.05 s is two steps with 0.01 s carried into the next frame, which then makes one.
    const Case cases[] = {{0.05f, 2}, {0.01f, 1}, {0.019f, 0}, {0.001f, 1}, {0.1f, 5}, {0.0f, 0}};
    // The cases share one engine, so their order matters. After 0.05 s, 0.01 is carried; adding
    // 0.01 makes one step and leaves nothing; 0.019 makes none; 0.001 more completes one; 0.1
    // makes five.
    for (const Case& c : cases) {
        Journal().clear();
        Frame(c.dt);
        EXPECT_EQ(CountInJournal("a.FixedUpdate"), c.steps) << "frame of " << c.dt << " s";
    }
}

TEST_F(FrameLoopTest, TimeAdvancesByTheScaledFrameAndTheFixedStepIsFiftyHertz) {
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Frames(3, 0.1f);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_NEAR(Time::time(), 0.3f, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    // The 0.3 s divide into fifteen fixed steps with no rest, so the fixed clock meets the frame
    // clock.
    EXPECT_NEAR(Time::fixedTime(), 0.3f, 1e-6);

    Time::setTimeScale(0.5f);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // At half scale the 0.1 s frame adds 0.05 s to the earlier 0.3.
    EXPECT_NEAR(Time::time(), 0.35f, 1e-6);

    Time::setTimeScale(0.0f);
    CreateGameObject("a")->AddComponent<Probe>("a");
    // Start runs even at time scale zero, so the ten frames after it show Update alone going on.
    Frame(0.1f);
    Journal().clear();
    Frames(10, 0.1f);
    EXPECT_EQ(CountInJournal("a.FixedUpdate"), 0) << "a paused game makes no fixed steps";
    EXPECT_EQ(CountInJournal("a.Update"), 10);
}

TEST_F(FrameLoopTest, InsideAFixedStepTimeIsTheFixedClock) {
    struct Clock : Behaviour {
        std::vector<float> times, deltas;
        void FixedUpdate() override {
            times.push_back(Time::time());
            deltas.push_back(Time::deltaTime());
        }
    };
    auto* clock = CreateGameObject("clock")->AddComponent<Clock>();
    // A frame of zero length lets Start run without moving the clock, so the first step below
    // reads 0.02.
    Frame(0.0f);
    // Holds two steps, at 0.02 and 0.04 s, with 0.01 s left over.
    Frame(0.05f);
    ASSERT_EQ(clock->times.size(), 2u);
    EXPECT_NEAR(clock->times[0], 0.02f, 1e-6);
    EXPECT_NEAR(clock->times[1], 0.04f, 1e-6);
    EXPECT_FLOAT_EQ(clock->deltas[0], 0.02f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);  // outside the step, the frame's
}

TEST_F(FrameLoopTest, RunForCoversTheGameTimeAsked) {
    // Ten frames of 0.1 s cover it; rounding in the float sum must not add an eleventh.
    engine.RunFor(1.0f, 0.1f);
    EXPECT_EQ(Time::frameCount(), 10);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5);
}

}  // namespace
}  // namespace engine::testing
