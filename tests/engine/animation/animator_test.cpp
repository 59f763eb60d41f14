/*
 * Checks the animator's state machine: playing states, triggers and bools, exit times, speeds,
 * rewinding and swapping controllers. Most tests drive one object on the "cover" controller: they
 * set parameters or call `Play`, run frames at 60 fps, then read the state name, the normalized
 * time or the x position. That x tells the states apart: "close" starts at 5, "closed" sits at 20
 * and "shown" at -1.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_fixture.h"

namespace engine::testing {
namespace {

// One frame at 60 fps, in seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Runs a function chosen by the test from inside the frame's `Update`, so that a test can act in
// the middle of a frame. Without a function it does nothing.
class OnUpdate : public Behaviour {
public:
    void Update() override {
        if (action) action();
    }
    std::function<void()> action;
};

class AnimatorTest : public AnimationTest {
protected:
    // Nothing is played, so each test begins in the controller's default state, "idle".
    AnimatorTest() : cover(MakeAnimator("cover")) {}
    Animator* cover;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    EXPECT_EQ(cover->currentStateName(), "idle");
    EXPECT_TRUE(cover->IsInState("idle"));
    EXPECT_FALSE(cover->IsInState("spin")) << "the first listed state is not the default";
    EXPECT_FALSE(cover->GetBool("shown"));
    EXPECT_TRUE(cover->GetBool("sticky"));
    cover->SetBool("shown", true);
    EXPECT_TRUE(cover->GetBool("shown"));
}

TEST_F(AnimatorTest, PlayThenUpdateZeroPosesAtOnce) {
    // The x of -7 is not a value the clip gives at its start, so the checks below can tell whether
    // a pose was written.
    cover->transform().setLocalPosition({-7, 3, 1});
    cover->Play("close");
    EXPECT_EQ(cover->currentStateName(), "close");
    EXPECT_EQ(X(*cover), -7) << "Play alone does not pose";
    cover->Update(0);
    EXPECT_EQ(X(*cover), 5);
    EXPECT_EQ(cover->transform().localPosition().y, 3) << "properties without a curve stay";
    // Half of the 0.5 s clip is 0.25 s, where x is halfway from 5 to 10.
    cover->Play("close", 0, 0.5f);
    cover->Update(0);
    EXPECT_FLOAT_EQ(X(*cover), 7.5f);
    EXPECT_FLOAT_EQ(cover->normalizedTime(), 0.5f);
    EXPECT_EQ(listener->FramesOf("Halfway"), std::vector<int64_t>{0}) << "it lies at 0.25 s";
}

// The last call names a state that exists, so only the layer number can be the reason it is
// refused.
TEST_F(AnimatorTest, PlayOfAnUnknownStateOrLayerIsLoggedOnceAndChangesNothing) {
    cover->Play("close");
    cover->Play("nowhere");
    cover->Play("nowhere");
    cover->Play("idle", 1);
    EXPECT_EQ(cover->currentStateName(), "close");
    EXPECT_EQ(logs.Count("no state 'nowhere' in cover"), 1);
    EXPECT_EQ(logs.Count("has only layer 0"), 1);
}

// Follows one trigger round the whole circle. "close" lasts 30 frames, and "closed" may leave
// after twice its 0.5 s, which is 60 frames, so the 70 below are enough to be back in "idle". A
// trigger that was still set would start "close" again there.
TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsConsumed) {
    Frames(10);
    EXPECT_EQ(cover->currentStateName(), "idle");
    cover->SetTrigger("close");
    Frame();
    EXPECT_EQ(cover->currentStateName(), "close");
    EXPECT_EQ(X(*cover), 5) << "the new state is posed in the frame it starts";
    // close -> closed at its end; back to idle needs "sticky" off.
    Frames(30);
    EXPECT_EQ(cover->currentStateName(), "closed");
    cover->SetBool("sticky", false);
    Frames(70);
    EXPECT_EQ(cover->currentStateName(), "idle");
    Frames(5);
    EXPECT_EQ(cover->currentStateName(), "idle") << "the trigger was used up";
}

TEST_F(AnimatorTest, ResetTriggerWithdrawsIt) {
    cover->SetTrigger("close");
    cover->ResetTrigger("close");
    Frames(3);
    EXPECT_EQ(cover->currentStateName(), "idle");
}

// No transition out of "shown" uses the trigger, so it stays set. Turning the bool off leads to
// "idle" on one frame, and the kept trigger leads on to "close" on the next.
TEST_F(AnimatorTest, TriggerWaitsForAStateThatCanUseIt) {
    cover->SetBool("shown", true);
    cover->Play("shown");
    cover->SetTrigger("close");  // only idle leads to close
    Frames(3);
    EXPECT_EQ(cover->currentStateName(), "shown");
    cover->SetBool("shown", false);
    Frame();
    EXPECT_EQ(cover->currentStateName(), "idle");
    Frame();
    EXPECT_EQ(cover->currentStateName(), "close") << "one transition a frame; the trigger kept";
}

// A bool is a lasting value: it still holds after its transition has fired, and clearing it is
// what leads back.
TEST_F(AnimatorTest, BoolTransitionsFollowTheValue) {
    cover->SetBool("shown", true);
    Frame();
    EXPECT_EQ(cover->currentStateName(), "shown");
    EXPECT_EQ(X(*cover), -1);
    Frames(3);
    EXPECT_EQ(cover->currentStateName(), "shown") << "a bool is not consumed";
    EXPECT_TRUE(cover->GetBool("shown"));
    cover->SetBool("shown", false);
    Frame();
    EXPECT_EQ(cover->currentStateName(), "idle");
}

// The end counts as reached when the time equals it, so the change comes on frame 30 and not 31,
// with the new state's pose already applied.
TEST_F(AnimatorTest, ExitTimeTransitionFiresWhenTheStateEnds) {
    cover->Play("close");
    Frames(29);
    EXPECT_EQ(cover->currentStateName(), "close");
    Frame();  // 30 frames: exactly the clip's 0.5 s
    EXPECT_EQ(cover->currentStateName(), "closed");
    EXPECT_EQ(X(*cover), 20);
}

// The exit time is a threshold, not a single moment. At frame 59 it is one frame short. At frame
// 89 it has passed but the condition fails. Once the condition holds again, the next frame makes
// the transition.
TEST_F(AnimatorTest, ExitTimeWithAConditionNeedsBoth) {
    cover->Play("closed");
    cover->SetBool("sticky", false);
    Frames(59);  // exit time 2 of a 0.5 s state: 1 s
    EXPECT_EQ(cover->currentStateName(), "closed") << "condition holds, exit time not reached";
    cover->SetBool("sticky", true);
    Frames(30);
    EXPECT_EQ(cover->currentStateName(), "closed") << "exit time passed, condition fails";
    cover->SetBool("sticky", false);
    Frame();
    EXPECT_EQ(cover->currentStateName(), "idle");
}

// For each start state, one frame lets it run before the trigger is set and the next frame must
// take it to "idle". `GetBool` also reads triggers, which is how the test sees that it was
// consumed.
TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButNotItsTarget) {
    for (const char* state : {"close", "closed", "spin"}) {
        cover->Play(state);
        Frame();
        cover->SetTrigger("reset");
        Frame();
        EXPECT_EQ(cover->currentStateName(), "idle") << "from " << state;
        EXPECT_FALSE(cover->GetBool("reset")) << "consumed, from " << state;
    }
    // Idle loops in 1 s, so 30 + 3 frames put it at 0.55. Had the trigger restarted it, it could
    // be no further than 3/60 = 0.05.
    Frames(30);
    cover->SetTrigger("reset");
    Frames(3);
    EXPECT_EQ(cover->currentStateName(), "idle");
    EXPECT_GT(cover->normalizedTime(), 0.5f) << "idle was not restarted by its own trigger";
}

// Normalized time is the time played divided by the state's length, and it is not wrapped at 1.
// For "spin", 45 frames are 0.75 s, doubled by its speed to 1.5 loops.
TEST_F(AnimatorTest, NormalizedTimeGrowsPastOneOrCountsLoops) {
    struct Case {
        const char* state;
        int frames;
        float expected;
    };
    const Case cases[] = {
        {"close", 15, 0.5f},  // 0.25 s of 0.5 s
        {"idle", 150, 2.5f},  // looping 1 s: two loops and a half
        {"spin", 45, 1.5f},   // speed 2 on a 1 s loop
    };
    for (const Case& c : cases) {
        cover->Play(c.state);
        Frames(c.frames);
        EXPECT_EQ(cover->currentStateName(), c.state);
        EXPECT_NEAR(cover->normalizedTime(), c.expected, 1e-4) << c.state;
    }
    // A one-shot state that finished keeps counting and holds its last pose.
    cover->Play("closed");
    // 0.75 s of a 0.5 s state gives 1.5, still below the exit time of 2, so the state is not left.
    Frames(45);
    EXPECT_NEAR(cover->normalizedTime(), 1.5f, 1e-4);
    EXPECT_EQ(X(*cover), 20);
}

// One loop is a full turn. Half a loop and one loop and a half both show 180 degrees, so the pose
// uses only the part after the whole loops.
TEST_F(AnimatorTest, LoopingStatePosesTheFractionOfItsLoop) {
    cover->Play("spin");
    Frames(15);  // 0.25 s at speed 2: half a loop
    EXPECT_NEAR(cover->transform().localEulerZ(), 180, 1e-3);
    Frames(30);  // 1.5 loops in total
    EXPECT_NEAR(cover->transform().localEulerZ(), 180, 1e-3);
}

// The two speeds multiply: 0.5 s * 0.5 * 2 is 0.5 s, half of the 1 s loop.
TEST_F(AnimatorTest, AnimatorSpeedScalesTheStateSpeed) {
    cover->speed = 0.5f;
    cover->Play("spin");
    Frames(30);  // 0.5 s at 0.5 * 2
    EXPECT_NEAR(cover->normalizedTime(), 0.5f, 1e-4);
    // A negative speed holds the time where it is instead of running it backwards.
    cover->speed = -1;
    Frames(10);
    EXPECT_NEAR(cover->normalizedTime(), 0.5f, 1e-4) << "plays forward only";
}

// Switching off the component and deactivating its object act alike: no time passes, and the state
// that was playing is forgotten. Before the second pause, 6 frames are 0.1 s of 0.5 s, so 0.2.
TEST_F(AnimatorTest, DisabledOrInactiveAnimatorIsNotAdvanced) {
    cover->Play("close");
    cover->setEnabled(false);
    Frames(10);
    cover->setEnabled(true);
    EXPECT_EQ(cover->currentStateName(), "idle") << "disabling rewinds to the default state";
    cover->Play("close");
    Frames(6);
    EXPECT_NEAR(cover->normalizedTime(), 0.2f, 1e-4);
    cover->gameObject().SetActive(false);
    Frames(10);
    cover->gameObject().SetActive(true);
    EXPECT_EQ(cover->currentStateName(), "idle");
    EXPECT_TRUE(cover->GetBool("sticky"));
    EXPECT_EQ(cover->normalizedTime(), 0);
}

TEST_F(AnimatorTest, AnimatorsAdvanceInListingOrder) {
    Animator* second = MakeAnimator("events", "second");
    // `MakeAnimator` overwrites `listener`, so the first one has to be kept before the next call.
    Listener* secondListener = listener;
    // Made later despite its name, so the expected order follows creation and not the alphabet.
    Animator* first = MakeAnimator("events", "first");
    std::vector<std::string> order;
    secondListener->onHear = [&](const std::string& m) { order.push_back("second." + m); };
    listener->onHear = [&](const std::string& m) { order.push_back("first." + m); };
    Frames(15);
    EXPECT_EQ(order, (std::vector<std::string>{"second.Halfway", "first.Halfway"}));
    EXPECT_EQ(first->currentStateName(), second->currentStateName());
}

// An animator without a controller accepts every call quietly: parameters are not stored, the
// state name is empty and nothing is logged. Even the empty name does not count as a state it is
// in.
TEST_F(AnimatorTest, WithoutAControllerItDoesNothing) {
    GameObject* object = CreateGameObject("bare");
    Animator* bare = object->AddComponent<Animator>();
    bare->Play("close");
    bare->SetTrigger("close");
    bare->SetBool("shown", true);
    bare->Update(0.5f);
    Frames(3);
    EXPECT_EQ(bare->currentStateName(), "");
    EXPECT_EQ(bare->normalizedTime(), 0);
    EXPECT_FALSE(bare->GetBool("shown"));
    EXPECT_FALSE(bare->IsInState(""));
    EXPECT_TRUE(logs.lines().empty());
}

// Triggers and bools share one set of names here: four calls through three methods leave a single
// log line.
TEST_F(AnimatorTest, UnknownParameterIsLoggedOnce) {
    cover->SetTrigger("nope");
    cover->SetTrigger("nope");
    cover->SetBool("nope", true);
    EXPECT_FALSE(cover->GetBool("nope"));
    EXPECT_EQ(logs.Count("unknown parameter 'nope' in cover"), 1);
}

// The controller is assigned as a plain field, and the reads right after it already answer for the
// new one, with no frame or `Update` between.
TEST_F(AnimatorTest, ReplacingTheControllerStartsItAfresh) {
    cover->Play("close");
    Frames(5);
    cover->controller = Resources::Load<AnimatorController>("events");
    EXPECT_EQ(cover->currentStateName(), "once");
    EXPECT_EQ(cover->normalizedTime(), 0);
}

// The fields are checked twice: by value, and by their effect once game time stands still. 15
// frames are 0.25 s of real time, times 2 for the animator and 2 for "spin", which is one whole
// loop.
TEST_F(AnimatorTest, TemplateFieldsAreRead) {
    auto original = Resources::Load<Template>("Objects/cover");
    ASSERT_TRUE(original);
    Ref<GameObject> instance = Instantiate(*original);
    auto* animator = instance->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controller, Resources::Load<AnimatorController>("cover"));
    EXPECT_EQ(animator->speed, 2);
    EXPECT_EQ(animator->updateMode, AnimatorUpdateMode::UnscaledTime);
    animator->Play("spin");
    Time::setTimeScale(0);
    Frames(15);
    EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-4) << "real time at 2 x 2 speed";
    EXPECT_EQ(cover->normalizedTime(), 0) << "a normal animator stops with game time";
    Time::setTimeScale(1);
}

// A bad controller does not stop the object from being made. Its animator is there with a null
// controller and behaves like one that never had any.
TEST_F(AnimatorTest, BrokenControllerInATemplateLeavesAnIdleAnimator) {
    auto original = Resources::Load<Template>("Objects/broken_cover");
    ASSERT_TRUE(original);
    Ref<GameObject> instance = Instantiate(*original);
    auto* animator = instance->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->controller);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "animation controller broken: not valid JSON"));
    Frames(3);
    EXPECT_EQ(animator->currentStateName(), "");
}

// The trigger is set while the frame runs and still takes effect in that frame, so animators must
// advance after the `Update` calls. This holds although the setter was created after the animator.
TEST_F(AnimatorTest, TakesATriggerSetByAnUpdateInTheSameFrame) {
    auto* setter = CreateGameObject("setter")->AddComponent<OnUpdate>();
    setter->action = [this] { cover->SetTrigger("close"); };
    Frame(kFrame);
    EXPECT_EQ(cover->currentStateName(), "close");
    EXPECT_EQ(cover->normalizedTime(), 0) << "the new state starts where the transition fired";
}

}  // namespace
}  // namespace engine::testing
