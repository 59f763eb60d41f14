/*
 * Checks that the world keeps a separate list of behaviours for each update phase, holding just
 * those that override that hook, in listing order. Small behaviours with different hooks write to
 * a shared journal as frames run; the tests compare both the journal and the lists. The journal is
 * cleared before the frame under test, so earlier lines do not count.
 */
#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;
using List = std::vector<Behaviour*>;

// Starts, but never updates.
class Quiet : public Behaviour {
public:
    // Start is its one hook, so it belongs in none of the three phase lists.
    void Start() override { Journal().push_back("quiet.Start"); }
};

class LateOnly : public Behaviour {
public:
    void LateUpdate() override { Journal().push_back("late.LateUpdate"); }
};

class FixedOnly : public Behaviour {
public:
    void FixedUpdate() override { Journal().push_back("fixed.FixedUpdate"); }
};

// Its Update comes from its parent class.
class Inherited : public Probe {
public:
    // Overrides nothing itself, so a check that looked only at the class's own members would miss
    // its hooks.
    Inherited() : Probe("inherited") {}
};

class PhaseListTest : public EngineTest {
protected:
    World& world() { return engine.world(); }
};

TEST_F(PhaseListTest, EachPassVisitsOnlyTheBehavioursWithThatHookInListingOrder) {
    auto* a = CreateGameObject("a")->AddComponent<Probe>("a");
    auto* quiet = CreateGameObject("quiet")->AddComponent<Quiet>();
    auto* late = CreateGameObject("late")->AddComponent<LateOnly>();
    auto* fixed = CreateGameObject("fixed")->AddComponent<FixedOnly>();
    auto* inherited = CreateGameObject("inherited")->AddComponent<Inherited>();
    auto* b = CreateGameObject("b")->AddComponent<Probe>("b");

    EXPECT_EQ(world().updaters(), (List{a, inherited, b}));
    EXPECT_EQ(world().fixedUpdaters(), (List{a, fixed, inherited, b}));
    EXPECT_EQ(world().lateUpdaters(), (List{a, late, inherited, b}));
    EXPECT_EQ(world().behaviours().size(), 6u);  // every one still wakes and starts

    Journal().clear();
    Frame(0.025f);  // one fixed step
    EXPECT_EQ(JournalWith("Start"),
              (Lines{"a.Start", "quiet.Start", "inherited.Start", "b.Start"}));
    // "Update" also matches "LateUpdate" and would match "FixedUpdate", so this states two more
    // things: every Update precedes the first LateUpdate, and no FixedUpdate is logged in the
    // frame that starts the behaviours. The fixed pass is therefore read from a second frame.
    EXPECT_EQ(JournalWith("Update"),
              (Lines{"a.Update", "inherited.Update", "b.Update", "a.LateUpdate", "late.LateUpdate",
                     "inherited.LateUpdate", "b.LateUpdate"}));
    Journal().clear();
    Frame(0.025f);
    EXPECT_EQ(JournalWith("FixedUpdate"), (Lines{"a.FixedUpdate", "fixed.FixedUpdate",
                                                 "inherited.FixedUpdate", "b.FixedUpdate"}));
    (void)quiet;
}

TEST_F(PhaseListTest, DestroyedBehavioursLeaveTheListsAtTheEndOfTheFrame) {
    auto* a = CreateGameObject("a")->AddComponent<Probe>("a");
    auto* b = CreateGameObject("b")->AddComponent<Probe>("b");
    auto* late = CreateGameObject("late")->AddComponent<LateOnly>();
    Frame();
    Destroy(a->gameObject());
    // Destroys the component alone, where the line above destroys a whole object; both must leave
    // the lists.
    Destroy(*late);
    Journal().clear();
    Frame();
    // The leading dot matters: ".Update" matches "b.Update" but not "b.LateUpdate".
    EXPECT_EQ(JournalWith(".Update"), (Lines{"b.Update"}));
    EXPECT_EQ(JournalWith("LateUpdate"), (Lines{"b.LateUpdate"}));
    EXPECT_EQ(world().updaters(), (List{b}));
    EXPECT_EQ(world().lateUpdaters(), (List{b}));
}

TEST_F(PhaseListTest, ABehaviourAddedOrEnabledAgainJoinsInListingOrder) {
    auto* a = CreateGameObject("a")->AddComponent<Probe>("a");
    auto* quiet = CreateGameObject("quiet")->AddComponent<Quiet>();
    auto* b = CreateGameObject("b")->AddComponent<Probe>("b");
    Frame();
    b->setEnabled(false);
    auto* c = CreateGameObject("c")->AddComponent<Probe>("c");
    Journal().clear();
    Frame();
    EXPECT_EQ(JournalWith(".Update"), (Lines{"a.Update", "c.Update"}));
    // Enabled again after c was added, b still runs between a and c, so its place comes from the
    // listing and not from when it was enabled.
    b->setEnabled(true);
    Journal().clear();
    Frame();
    EXPECT_EQ(JournalWith(".Update"), (Lines{"a.Update", "b.Update", "c.Update"}));
    EXPECT_EQ(world().updaters(), (List{a, b, c}));
    (void)quiet;
}

}  // namespace
}  // namespace engine::testing
