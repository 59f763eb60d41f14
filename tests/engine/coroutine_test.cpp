/*
 * Drives coroutines through real engine frames and checks when they resume and when they are
 * destroyed. A test starts one on a Behaviour, which runs it up to its first wait, then steps the
 * engine and reads the outcome from frame numbers in a Resumes, lines in the shared Journal, or a
 * flag raised by a Guard. Resumes and counters are raw pointers to the test's locals, so they must
 * outlive the coroutine's last resume.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine_fixture.h"
#include "tests/support/step_until.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class CoroutineTest : public EngineTest {
protected:
    CoroutineTest() {
        host = CreateGameObject("host");
        probe = host->AddComponent<Probe>("host");
    }
    GameObject* host;
    Probe* probe;
};

/// Sets its flag when destroyed: shows that a coroutine's locals were cleaned up.
struct Guard {
    // Shared, so the test can still read the flag after the coroutine that held the guard is gone.
    std::shared_ptr<bool> destroyed;
    ~Guard() { *destroyed = true; }
};

/// The frames at which a coroutine came back from its waits.
struct Resumes {
    std::vector<int64_t> frames;
    bool finished = false;
};

Coroutine WaitSeconds(double seconds, Resumes* out) {
    co_await Wait::Seconds(seconds);
    out->frames.push_back(Time::frameCount());
    out->finished = true;
}

TEST_F(CoroutineTest, SecondsResumesAtTheFirstFrameWhoseTimeReachesTheEnd) {
    struct Case {
        float dt;
        double seconds;
        int64_t frame;
    };
    const Case cases[] = {
        {0.1f, 0.25, 3},       // 0.2 is short, 0.3 reaches it
        {0.1f, 0.3, 3},        // exactly on a frame
        {1 / 60.0f, 0.5, 30},  // half a second at 60 fps
        {0.1f, 0.0, 1},        // no wait still means the next frame
        {0.25f, 1.0, 4},       // long frames
    };
    for (const Case& c : cases) {
        Engine fresh;  // a clock starting at zero for each case
        GameObject* object = CreateGameObject("timer");
        auto* behaviour = object->AddComponent<Behaviour>();
        Resumes r;
        behaviour->StartCoroutine(WaitSeconds(c.seconds, &r));
        testing_support::StepUntil(
            fresh, [&] { return r.finished; }, 10, c.dt);
        ASSERT_EQ(r.frames.size(), 1u);
        EXPECT_EQ(r.frames[0], c.frame) << c.seconds << " s at frames of " << c.dt << " s";
    }
}

TEST_F(CoroutineTest, AStartedCoroutineRunsAtOnceUpToItsFirstWait) {
    probe->StartCoroutine([]() -> Coroutine {
        Journal().push_back("before");
        co_await Wait::NextFrame();
        Journal().push_back("after");
    }());
    EXPECT_EQ(Journal().back(), "before");
}

TEST_F(CoroutineTest, ZeroSecondsStartedInUpdateNeverResumesInTheSameFrame) {
    struct Starter : Behaviour {
        Resumes* resumes = nullptr;
        bool started = false;
        void Update() override {
            if (started) return;
            started = true;
            StartCoroutine(WaitSeconds(0, resumes));
        }
    };
    Resumes r;
    CreateGameObject("starter")->AddComponent<Starter>()->resumes = &r;
    Frame();  // Start, Update: the coroutine begins in frame 1
    // A wait of 0 seconds is already over when it begins, yet it must not be picked up later in
    // frame 1.
    EXPECT_TRUE(r.frames.empty());
    Frame();
    EXPECT_EQ(r.frames, (std::vector<int64_t>{2}));
}

Coroutine FrameByFrame(Resumes* out) {
    for (int i = 0; i < 3; ++i) {
        co_await Wait::NextFrame();
        out->frames.push_back(Time::frameCount());
    }
}

TEST_F(CoroutineTest, NextFrameResumesOncePerFrame) {
    Frame();
    Resumes r;
    probe->StartCoroutine(FrameByFrame(&r));
    // Five frames for three waits: started after frame 1, the coroutine resumes in frames 2, 3 and
    // 4, and frames 5 and 6 must add nothing.
    Frames(5);
    EXPECT_EQ(r.frames, (std::vector<int64_t>{2, 3, 4}));
}

// Counts physics steps, so a coroutine can tell which step it followed.
class StepCounter : public EngineSystem {
public:
    void PhysicsStep(float) override { ++steps; }
    int steps = 0;
};

Coroutine AfterPhysics(StepCounter* counter, std::vector<int>* seen) {
    for (int i = 0; i < 3; ++i) {
        co_await Wait::FixedUpdate();
        // Storing the step count shows which step was followed: if the coroutine were resumed only
        // once in a frame with two steps, the list would read 1, 3 instead of 1, 2, 3.
        seen->push_back(counter->steps);
    }
}

TEST_F(CoroutineTest, FixedUpdateResumesAfterEachFollowingPhysicsStep) {
    auto counter = std::make_unique<StepCounter>();
    // Taken before the move, since the engine owns the system afterwards and counter is empty.
    StepCounter* steps = counter.get();
    engine.AddSystem(std::move(counter));
    std::vector<int> seen;
    probe->StartCoroutine(AfterPhysics(steps, &seen));
    Frame(1 / 60.0f);  // no step yet
    EXPECT_TRUE(seen.empty());
    Frame(1 / 60.0f);  // the first step
    EXPECT_EQ(seen, (std::vector<int>{1}));
    Frame(0.05f);  // two steps in one frame: it follows each
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(CoroutineTest, EndOfFrameResumesAfterRenderingInTheSameFrame) {
    struct Renderer : EngineSystem {
        void Render() override { Journal().push_back("render"); }
    };
    engine.AddSystem(std::make_unique<Renderer>());
    struct Starter : Behaviour {
        void Update() override {
            if (Time::frameCount() != 2) return;
            StartCoroutine([]() -> Coroutine {
                co_await Wait::EndOfFrame();
                Journal().push_back("end of frame " + std::to_string(Time::frameCount()));
            }());
        }
        void LateUpdate() override { Journal().push_back("late"); }
    };
    CreateGameObject("starter")->AddComponent<Starter>();
    Frames(2);
    // As the last two lines of the journal, these show that no hook wrote anything between
    // rendering and the resume, or after it.
    EXPECT_EQ(Journal().back(), "end of frame 2");
    EXPECT_EQ(Journal()[Journal().size() - 2], "render");
}

TEST_F(CoroutineTest, UntilResumesOnTheFirstLaterFrameWhereItHolds) {
    Frame();
    auto go = std::make_shared<bool>(true);  // already true: still waits for the next frame
    Resumes r;
    // The flag and the pointer come in as parameters because those are copied into the coroutine.
    // Captures would stay in the closure, a temporary that is gone when this statement ends, long
    // before the later resumes.
    probe->StartCoroutine([](std::shared_ptr<bool> flag, Resumes* out) -> Coroutine {
        // Named first: g++ 12 destroys a capturing closure written inside co_await twice.
        auto raised = [flag] { return *flag; };
        co_await Wait::Until(raised);
        out->frames.push_back(Time::frameCount());
        *flag = false;
        co_await Wait::Until(raised);
        out->frames.push_back(Time::frameCount());
    }(go, &r));
    EXPECT_TRUE(r.frames.empty());
    // Frame 2 ends the first wait. Frames 3 and 4 then find the flag lowered by the coroutine
    // itself, so the second wait holds until the test raises it for frame 5.
    Frames(3);
    EXPECT_EQ(r.frames, (std::vector<int64_t>{2}));
    *go = true;
    Frame();
    EXPECT_EQ(r.frames, (std::vector<int64_t>{2, 5}));
}

Coroutine Child(Resumes* out, std::shared_ptr<bool> childGone) {
    Guard guard{childGone};
    Journal().push_back("child begins");
    co_await Wait::NextFrame();
    co_await Wait::NextFrame();
    Journal().push_back("child ends " + std::to_string(Time::frameCount()));
    out->frames.push_back(Time::frameCount());
}

Coroutine Parent(Resumes* out, std::shared_ptr<bool> childGone) {
    Journal().push_back("parent begins");
    co_await Child(out, childGone);
    Journal().push_back("parent continues " + std::to_string(Time::frameCount()));
    co_await Wait::NextFrame();
    Journal().push_back("parent ends " + std::to_string(Time::frameCount()));
    out->finished = true;
}

TEST_F(CoroutineTest, AwaitingAnotherCoroutineWaitsForItToEnd) {
    Resumes r;
    auto childGone = std::make_shared<bool>(false);
    probe->StartCoroutine(Parent(&r, childGone), "parent");
    // Both the parent and the child begin inside StartCoroutine, before frame 1. The child's two
    // waits end in frames 1 and 2, the parent continues in that same frame 2, and its own wait
    // ends in frame 3. Frame 4 shows that nothing more follows.
    Frames(4);
    // The space picks out the coroutines' own lines: hook lines such as "host.Update" have none.
    EXPECT_EQ(JournalWith(" "), (Lines{"parent begins", "child begins", "child ends 2",
                                       "parent continues 2", "parent ends 3"}));
    EXPECT_TRUE(*childGone);
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(probe->IsCoroutineRunning("parent"));
    EXPECT_EQ(engine.coroutines().count(), 0u);
}

// Ends without a single wait, so whoever awaits it has to carry on within the same call.
Coroutine Instant() {
    Journal().push_back("instant");
    co_return;
}

Coroutine Grandchild() {
    co_await Wait::Seconds(0.5);
    Journal().push_back("grandchild " + std::to_string(Time::frameCount()));
}

Coroutine Middle() {
    co_await Instant();
    co_await Grandchild();
    Journal().push_back("middle " + std::to_string(Time::frameCount()));
}

TEST_F(CoroutineTest, NestedCoroutinesMayEndAtOnceOrWaitSeveralLevelsDeep) {
    probe->StartCoroutine(
        []() -> Coroutine {
            for (int i = 0; i < 1000; ++i) co_await Instant();  // no stack growth
            co_await Middle();
            Journal().push_back("top " + std::to_string(Time::frameCount()));
        }(),
        "top");
    // All of these have run before the first frame: 1000 from the loop and one from Middle, which
    // then stops in Grandchild's wait.
    EXPECT_EQ(CountInJournal("instant"), 1001);
    Frames(10, 0.1f);
    // Five frames of 0.1 s reach the 0.5 s wait. Only the innermost coroutine was waiting on time,
    // so all three levels finish in frame 5, from the inside out.
    EXPECT_EQ(JournalWith(" "), (Lines{"grandchild 5", "middle 5", "top 5"}));
    EXPECT_FALSE(probe->IsCoroutineRunning("top"));
}

// It has no end of its own: the flag can only be raised by destroying the suspended coroutine, and
// ticks counts the resumes up to then.
Coroutine Forever(std::shared_ptr<bool> gone, int* ticks) {
    Guard guard{gone};
    for (;;) {
        co_await Wait::NextFrame();
        ++*ticks;
    }
}

TEST_F(CoroutineTest, StopCoroutineEndsOnlyThoseOfThatName) {
    auto aGone = std::make_shared<bool>(false), bGone = std::make_shared<bool>(false);
    int aTicks = 0, bTicks = 0;
    probe->StartCoroutine(Forever(aGone, &aTicks), "a");
    probe->StartCoroutine(Forever(bGone, &bTicks), "b");
    Frames(2);
    EXPECT_TRUE(probe->IsCoroutineRunning("a"));

    probe->StopCoroutine("a");
    EXPECT_TRUE(*aGone);
    EXPECT_FALSE(probe->IsCoroutineRunning("a"));
    Frames(2);
    EXPECT_EQ(aTicks, 2);
    EXPECT_EQ(bTicks, 4);
    EXPECT_FALSE(*bGone);
}

TEST_F(CoroutineTest, StopCoroutineLeavesOtherBehavioursAlone) {
    auto* other = CreateGameObject("other")->AddComponent<Probe>("other");
    auto mineGone = std::make_shared<bool>(false), theirsGone = std::make_shared<bool>(false);
    int mine = 0, theirs = 0;
    // Both behaviours use the same name on purpose: a name counts only within the behaviour that
    // started the coroutine.
    probe->StartCoroutine(Forever(mineGone, &mine), "loop");
    other->StartCoroutine(Forever(theirsGone, &theirs), "loop");
    probe->StopCoroutine("loop");
    Frames(2);
    EXPECT_TRUE(*mineGone);
    EXPECT_EQ(theirs, 2);
}

TEST_F(CoroutineTest, StopAllCoroutinesEndsEveryOneOfTheBehaviour) {
    auto aGone = std::make_shared<bool>(false), bGone = std::make_shared<bool>(false);
    int aTicks = 0, bTicks = 0;
    probe->StartCoroutine(Forever(aGone, &aTicks), "a");
    probe->StartCoroutine(Forever(bGone, &bTicks));
    probe->StopAllCoroutines();
    EXPECT_TRUE(*aGone);
    EXPECT_TRUE(*bGone);
    Frames(2);
    EXPECT_EQ(aTicks + bTicks, 0);
    EXPECT_EQ(engine.coroutines().count(), 0u);
}

TEST_F(CoroutineTest, CoroutinesEndWithTheirObjectAndRunTheirLocalsDestructors) {
    struct Case {
        const char* what;
        void (*end)(GameObject&);
    };
    const Case cases[] = {
        {"destroyed", [](GameObject& o) { Destroy(o); }},
        {"deactivated", [](GameObject& o) { o.SetActive(false); }},
        {"parent deactivated",
         [](GameObject& o) { o.transform().parent()->gameObject().SetActive(false); }},
        {"parent destroyed", [](GameObject& o) { Destroy(o.transform().parent()->gameObject()); }},
    };
    for (const Case& c : cases) {
        // Held by Ref because some cases destroy these objects: a Ref tests false once its object
        // is gone, where a plain pointer would dangle.
        Ref<GameObject> parent(CreateGameObject("parent"));
        Ref<GameObject> object(CreateGameObject("runner", &parent->transform()));
        auto* behaviour = object->AddComponent<Probe>("runner");
        auto gone = std::make_shared<bool>(false), childGone = std::make_shared<bool>(false);
        int ticks = 0;
        Resumes r;
        behaviour->StartCoroutine(Forever(gone, &ticks));
        behaviour->StartCoroutine(Parent(&r, childGone));  // ends inside a nested coroutine
        Frame();
        c.end(*object);
        // Checked before another frame runs: the locals must be gone as soon as the object is
        // destroyed or deactivated, including those of the child the second coroutine was
        // awaiting.
        EXPECT_TRUE(*gone) << c.what;
        EXPECT_TRUE(*childGone) << c.what;
        Frames(3);
        EXPECT_EQ(ticks, 1) << c.what;
        EXPECT_FALSE(r.finished) << c.what;
        // Only the two deactivating cases get here. Both objects are switched on again because
        // either may be the one that was off, and ticks must stay at the 1 it got before the end.
        if (object && !object->activeInHierarchy()) {
            parent->SetActive(true);
            object->SetActive(true);
            Frames(2);
            EXPECT_EQ(ticks, 1) << c.what << ": reactivating does not resume it";
        }
        Destroy(parent);
        Frame();
    }
}

class SelfDestroying : public Behaviour {
public:
    explicit SelfDestroying(std::shared_ptr<bool> gone) : gone_(std::move(gone)) {}
    void Start() override { StartCoroutine(Run(), "run"); }
    Coroutine Run() {
        Guard guard{gone_};
        co_await Wait::NextFrame();
        Destroy(gameObject());
        // Destroy does not cut off the running code: the coroutine goes on to its next wait and
        // the object's name can still be read. It is the wait after this line that never returns.
        Journal().push_back("after destroy: " + gameObject().name());
        co_await Wait::NextFrame();
        Journal().push_back("never");
    }

private:
    std::shared_ptr<bool> gone_;
};

TEST_F(CoroutineTest, ACoroutineThatDestroysItsOwnObjectEndsCleanly) {
    auto gone = std::make_shared<bool>(false);
    Ref<GameObject> doomed(CreateGameObject("doomed"));
    doomed->AddComponent<SelfDestroying>(gone);
    // Start begins the coroutine in frame 1 and it destroys its object in frame 2. The two frames
    // after that would write "never" if it were still being resumed.
    Frames(4);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(*gone);
    EXPECT_EQ(CountInJournal("after destroy: doomed"), 1);
    EXPECT_EQ(CountInJournal("never"), 0);
    EXPECT_EQ(engine.coroutines().count(), 0u);
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
    host->SetActive(false);
    auto gone = std::make_shared<bool>(false);
    int ticks = 0;
    probe->StartCoroutine(Forever(gone, &ticks), "blink");
    EXPECT_FALSE(probe->IsCoroutineRunning("blink"));
    host->SetActive(true);
    Frames(2);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error,
                              "Coroutine 'blink' couldn't be started because the game object "
                              "'host' is inactive"));
}

TEST_F(CoroutineTest, AThrowingCoroutineIsLoggedAndEnds) {
    probe->StartCoroutine(
        []() -> Coroutine {
            co_await Wait::NextFrame();
            throw std::runtime_error("boom");
        }(),
        "fragile");
    Frames(2);
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "coroutine 'fragile' stopped by an exception: boom"));
    EXPECT_FALSE(probe->IsCoroutineRunning("fragile"));
    // The exception comes in frame 1, and both frames still update the behaviour: it ends the
    // coroutine, not the frame or its owner.
    EXPECT_EQ(CountInJournal("host.Update"), 2);
}

}  // namespace
}  // namespace engine::testing
