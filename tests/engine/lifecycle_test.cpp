/*
 * Checks when the hooks of a behaviour run and what becomes of objects that are deactivated or
 * destroyed. Awake and OnEnable run as soon as a behaviour is on an active object; Start waits for
 * the next frame and comes before its first update. Destroying runs OnDisable and OnDestroy and
 * clears references at once, but the memory stays until the end of the frame, so code already
 * running on the object can finish. Most tests add probes that write each hook into a shared
 * journal, and clear it before the part they measure.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtOnceThenStartOnceBeforeTheFirstUpdate) {
    GameObject* object = CreateGameObject("a");
    object->AddComponent<Probe>("a");
    // No frame has run yet: both hooks come from within AddComponent.
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable"}));

    Journal().clear();
    Frame();
    EXPECT_EQ(Journal(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));

    Journal().clear();
    Frame();  // the first fixed step falls in this frame
    EXPECT_EQ(Journal(), (Lines{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesThenLateUpdatesFollowCreationOrder) {
    CreateGameObject("a")->AddComponent<Probe>("a");
    CreateGameObject("b")->AddComponent<Probe>("b");
    CreateGameObject("c")->AddComponent<Probe>("c");
    Frame();
    Journal().clear();
    Frame();
    // Each phase goes through all the behaviours before the next phase begins, so a LateUpdate can
    // rely on every Update of the frame being over.
    EXPECT_EQ(Journal(),
              (Lines{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.Update",
                     "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, AddComponentOnAnInactiveObjectWaitsForActivation) {
    GameObject* object = CreateGameObject("a");
    // Has to come before AddComponent, which would otherwise run Awake and OnEnable on the spot.
    object->SetActive(false);
    object->AddComponent<Probe>("a");
    // Even a whole frame brings no hook while the object is inactive.
    Frame();
    EXPECT_TRUE(Journal().empty());

    object->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(CountInJournal("a.Start"), 1);
    EXPECT_EQ(CountInJournal("a.Update"), 1);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesUntilEnabledAgain) {
    auto* probe = CreateGameObject("a")->AddComponent<Probe>("a");
    Frame();
    Journal().clear();

    probe->setEnabled(false);
    EXPECT_EQ(Journal(), (Lines{"a.OnDisable"}));
    // A quarter of a second covers at least twelve fixed steps, none of which may reach the
    // disabled behaviour.
    Frames(5, 0.05f);  // several fixed steps too
    EXPECT_EQ(Journal(), (Lines{"a.OnDisable"}));

    Journal().clear();
    probe->setEnabled(true);
    // The frame of 0.05 s gives two fixed steps. Those missed while disabled are not made up for,
    // and Start does not run again.
    Frame(0.05f);
    EXPECT_EQ(Journal(),
              (Lines{"a.OnEnable", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, BehaviourDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    auto* probe = CreateGameObject("a")->AddComponent<Probe>("a");
    // Disabled after Awake but before its first frame, so Start is still owed. It runs once, in
    // the first frame after enabling.
    probe->setEnabled(false);
    Frames(2);
    EXPECT_EQ(CountInJournal("a.Start"), 0);
    probe->setEnabled(true);
    Frame();
    EXPECT_EQ(CountInJournal("a.Start"), 1);
    EXPECT_EQ(CountInJournal("a.Update"), 1);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsSubtreeAndReactivatingDoesNotWakeAgain) {
    GameObject* parent = CreateGameObject("parent");
    parent->AddComponent<Probe>("parent");
    GameObject* child = CreateGameObject("child", &parent->transform());
    child->AddComponent<Probe>("child");
    Frame();
    Journal().clear();

    parent->SetActive(false);
    EXPECT_EQ(Journal(), (Lines{"parent.OnDisable", "child.OnDisable"}));
    // activeSelf is the child's own setting and survives the parent's change, which is why the
    // child comes back with the parent. activeInHierarchy also depends on the parents.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Frame();
    EXPECT_EQ(JournalWith("Update").size(), 0u);

    Journal().clear();
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"parent.OnEnable", "child.OnEnable"}));
    Frame();
    // Coming back brings only OnEnable; Awake and Start are not repeated.
    EXPECT_EQ(JournalWith("Awake").size(), 0u);
    EXPECT_EQ(JournalWith("Start").size(), 0u);
    EXPECT_EQ(CountInJournal("child.Update"), 1);
}

TEST_F(LifecycleTest, ABehaviourAddedDuringUpdateStartsOnTheNextFrame) {
    // Adds one object from within Update. The flag keeps it to one; otherwise each frame would add
    // another.
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            CreateGameObject("late")->AddComponent<Probe>("late");
        }
    };
    CreateGameObject("spawner")->AddComponent<Spawner>();
    Frame();
    // The two hooks ran inside the spawner's Update. The new behaviour gets no LateUpdate in this
    // frame, since its Start has not run.
    EXPECT_EQ(Journal(), (Lines{"late.Awake", "late.OnEnable"}));
    Journal().clear();
    Frame();
    EXPECT_EQ(Journal(), (Lines{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenWithTheirHooks) {
    GameObject* parent = CreateGameObject("parent");
    parent->AddComponent<Probe>("parent");
    GameObject* child = CreateGameObject("child", &parent->transform());
    child->AddComponent<Probe>("child");
    // Taken while everything is alive, so they can show the moment at which the objects count as
    // gone.
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Probe> childProbe(child->GetComponent<Probe>());
    Frame();
    Journal().clear();

    Destroy(parent);
    // The whole subtree is disabled before any OnDestroy runs, and in both rounds the parent comes
    // before the child.
    EXPECT_EQ(Journal(), (Lines{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy",
                                "child.OnDestroy"}));
    // The references are null straight after the call, before any frame has run.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childProbe);

    // The world's lists are checked only after this frame, since the memory of destroyed objects
    // is kept until a frame ends.
    Frame();
    EXPECT_TRUE(engine.world().objects().empty());
    EXPECT_TRUE(engine.world().behaviours().empty());
    EXPECT_EQ(JournalWith("Update").size(), 0u);
}

TEST_F(LifecycleTest, DestroyingAChildLeavesTheParentAndDetachesIt) {
    GameObject* parent = CreateGameObject("parent");
    GameObject* child = CreateGameObject("child", &parent->transform());
    Destroy(child);
    // The child is detached within the call, with no frame in between.
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_EQ(parent->transform().Find("child"), nullptr);
    Frame();
    EXPECT_EQ(engine.world().objects().size(), 1u);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* object = CreateGameObject("a");
    auto* probe = object->AddComponent<Probe>("a");
    Ref<Probe> ref(probe);
    Frame();
    Journal().clear();

    // Given a component, Destroy removes that alone and leaves its object alive.
    Destroy(*probe);
    EXPECT_EQ(Journal(), (Lines{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    Frame();
    EXPECT_TRUE(object->alive());
    EXPECT_TRUE(object->components().empty());
    EXPECT_EQ(JournalWith("Update").size(), 0u);
}

// What a behaviour saw after destroying its own object, kept outside it because its memory goes
// at the end of the frame.
struct AfterDestroy {
    bool refWasNull = false;
    std::string nameAfter;
    int updatesAfter = 0;
};

// Destroys its own object in the middle of Update and then keeps using it, which works only
// because the memory is kept until the end of the frame.
class SelfDestroyer : public Behaviour {
public:
    explicit SelfDestroyer(AfterDestroy& seen) : seen_(seen) {}
    void Update() override {
        // Reached only if a destroyed behaviour is updated again; the test expects the counter to
        // stay at 0.
        if (destroyed_) {
            ++seen_.updatesAfter;
            return;
        }
        Ref<GameObject> self(&gameObject());
        Destroy(gameObject());
        destroyed_ = true;
        // The rest of this method still runs on the destroyed object's memory.
        seen_.refWasNull = !self;
        // Reads the name directly and by way of the transform, so the object and its transform
        // must both still be intact.
        seen_.nameAfter = gameObject().name() + "/" + transform().gameObject().name();
    }

private:
    // Belongs to the test, which reads it after this behaviour is gone.
    AfterDestroy& seen_;
    bool destroyed_ = false;
};

TEST_F(LifecycleTest, AMethodRunningOnItsDestroyedObjectFinishesSafely) {
    AfterDestroy seen;
    CreateGameObject("doomed")->AddComponent<SelfDestroyer>(seen);
    CreateGameObject("other")->AddComponent<Probe>("other");
    Frames(3);
    EXPECT_TRUE(seen.refWasNull);
    EXPECT_EQ(seen.nameAfter, "doomed/doomed");
    EXPECT_EQ(seen.updatesAfter, 0);
    EXPECT_EQ(CountInJournal("other.Update"), 3);  // the others still ran in that frame
    EXPECT_EQ(engine.world().objects().size(), 1u);
}

TEST_F(LifecycleTest, DestroyAfterSecondsCountsGameTime) {
    GameObject* object = CreateGameObject("timed");
    object->AddComponent<Probe>("timed");
    Ref<GameObject> ref(object);
    Destroy(*object, 0.5f);

    // Four frames make 0.4 s, short of the 0.5 asked for; the fifth reaches it.
    Frames(4, 0.1f);
    EXPECT_TRUE(ref) << "destroyed before its time";
    Frame(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(CountInJournal("timed.OnDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyAfterSecondsFollowsTheTimeScale) {
    Ref<GameObject> ref(CreateGameObject("timed"));
    Destroy(*ref, 0.5f);
    // Set after the call to Destroy, and it still counts: each frame now adds 0.05 s, so nine make
    // 0.45 and the tenth reaches 0.5.
    Time::setTimeScale(0.5f);
    Frames(9, 0.1f);
    EXPECT_TRUE(ref);
    Frame(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingTwiceRunsTheHooksOnce) {
    GameObject* object = CreateGameObject("a");
    object->AddComponent<Probe>("a");
    Destroy(*object, 0.1f);
    // Destroys the object at once while the timed request is still pending. The ten frames below
    // let that request run out after the object has gone, and it must not run the hooks again.
    Destroy(object);
    // The pointer can still be passed here because no frame has ended since the first call.
    Destroy(object);
    Frames(10);
    EXPECT_EQ(CountInJournal("a.OnDestroy"), 1);
    EXPECT_EQ(CountInJournal("a.OnDisable"), 1);
}

/// A probe that wakes before its neighbours and may remove its whole object as it wakes.
class EarlyProbe : public Probe {
public:
    using Probe::Probe;
    // Lower than the order of a plain Probe, so this one wakes first even when it was added last.
    int wakeOrder() const override { return -1; }
    void Awake() override {
        // Writes the Awake line before the object may be destroyed.
        Probe::Awake();
        if (removeObject) Destroy(gameObject());
    }
    // Read in Awake, so it has to be set while the object is still inactive.
    bool removeObject = false;
};

TEST_F(LifecycleTest, ALowerWakeOrderWakesFirstAndTheRestKeepTheirOrder) {
    GameObject* object = CreateGameObject("a");
    // Lets all three be added before any wakes. On an active object each would wake as it was
    // added, and the wake order would have no effect.
    object->SetActive(false);
    object->AddComponent<Probe>("first");
    object->AddComponent<Probe>("second");
    object->AddComponent<EarlyProbe>("early");
    object->SetActive(true);
    // Waking takes two rounds, first every Awake and then every OnEnable, both in wake order.
    EXPECT_EQ(Journal(), (Lines{"early.Awake", "first.Awake", "second.Awake", "early.OnEnable",
                                "first.OnEnable", "second.OnEnable"}));
}

TEST_F(LifecycleTest, AnObjectRemovedByItsEarliestBehaviourWakesNothingElse) {
    GameObject* object = CreateGameObject("a");
    object->SetActive(false);
    object->AddComponent<Probe>("late");
    object->AddComponent<EarlyProbe>("early")->removeObject = true;
    Ref<GameObject> ref(object);
    object->SetActive(true);
    Frame();
    // The early probe was never enabled, so no OnDisable comes before its OnDestroy. The late one
    // never woke, so it gets no OnDestroy either.
    EXPECT_EQ(Journal(), (Lines{"early.Awake", "early.OnDestroy"}));
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine::testing
