/*
 * Checks the engine's lookups: objects by name, path or tag, and behaviours by type over the whole
 * scene or from one object. The tests build small hierarchies with CreateGameObject, then compare
 * the returned pointers with the ones kept from the setup. Lists are compared in order, so the
 * order of creation and of AddComponent calls in a test is part of what it checks. The later tests
 * repeat a lookup around adds and destroys, so an answer remembered too long shows up as a wrong
 * or null pointer.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

// No test adds a plain Animal. Objects get a Bear, so a hit for Animal shows that the lookup
// accepts a subclass.
class Animal : public Behaviour {};
class Bear : public Animal {};
// A second base beside the component one: the found pointer must be the adjusted one.
class Noisy {
public:
    virtual ~Noisy() = default;
    // The test reads this through the found pointer: an address not shifted to the Noisy part
    // would hardly give 7.
    int volume = 7;
};
// Noisy is the second base, so its part of a Parrot starts at another address than the Behaviour
// part.
class Parrot : public Behaviour, public Noisy {};
// Each N makes a separate type, so nine unrelated behaviours, Kind<0> to Kind<8>, come from one
// line.
template <int N>
class Kind : public Behaviour {};

class FindTest : public EngineTest {};

// The path "board/row/cell" starts at the root board and goes down one child per part, while a
// name without a slash matches at any depth. A leading slash changes nothing for a path.
TEST_F(FindTest, FindByNameTakesANameOrAPathFromARoot) {
    GameObject* board = CreateGameObject("board");
    GameObject* row = CreateGameObject("row", &board->transform());
    GameObject* cell = CreateGameObject("cell", &row->transform());
    GameObject* hidden = CreateGameObject("hidden", &board->transform());
    CreateGameObject("cell", &hidden->transform());
    // The cell below keeps its own active flag. It must still be missed by "board/hidden/cell",
    // because an inactive parent hides what is under it.
    hidden->SetActive(false);
    GameObject* off = CreateGameObject("off");
    off->SetActive(false);

    struct Case {
        const char* query;
        GameObject* found;
    };
    const Case cases[] = {
        {"board", board},          {"cell", cell},  // any depth
        {"board/row/cell", cell},  {"/board/row", row},
        {"row/cell", nullptr},  // a path begins at a root
        {"board/hidden", nullptr}, {"board/hidden/cell", nullptr},
        {"off", nullptr},          {"nobody", nullptr},
    };
    // The query is printed on failure, as one line checks all the rows.
    for (const Case& c : cases) EXPECT_EQ(FindByName(c.query), c.found) << c.query;
}

TEST_F(FindTest, FindByNameSkipsDestroyedObjectsAtOnce) {
    GameObject* first = CreateGameObject("twin");
    GameObject* second = CreateGameObject("twin");
    EXPECT_EQ(FindByName("twin"), first);
    // No frame runs before the next lookup, so the destroyed twin must drop out at once and let
    // the second one through.
    Destroy(first);
    EXPECT_EQ(FindByName("twin"), second);
}

TEST_F(FindTest, TagsAreFoundInListingOrderAmongActiveObjects) {
    GameObject* a = CreateGameObject("a");
    GameObject* b = CreateGameObject("b", &a->transform());
    GameObject* c = CreateGameObject("c");
    GameObject* d = CreateGameObject("d");
    GameObject* e = CreateGameObject("e");
    // Tagged in the order c, a, e, b, d, yet expected as a, b, c: the order of tagging must not
    // matter. Creation order and parent-before-child order agree here, so the test does not tell
    // those two apart.
    for (GameObject* o : {c, a, e, b, d}) o->setTag("Ball");
    d->SetActive(false);
    // Still in the frame of the destroy, e must already be missing from the tag lists, just as the
    // inactive d is.
    Destroy(e);
    EXPECT_EQ(FindWithTag("Ball"), a);
    EXPECT_EQ(FindGameObjectsWithTag("Ball"), (std::vector<GameObject*>{a, b, c}));
    EXPECT_EQ(FindWithTag("Nothing"), nullptr);
    EXPECT_TRUE(FindGameObjectsWithTag("Nothing").empty());
    EXPECT_TRUE(a->CompareTag("Ball"));
    EXPECT_EQ(CreateGameObject("fresh")->tag(), "Untagged");
}

TEST_F(FindTest, FindObjectOfTypeCountsSubclassesAndSkipsInactiveObjects) {
    // The inactive bear is made first on purpose. A lookup that forgot to skip it would return it
    // instead of the bear in the den, and with true it must come first.
    GameObject* hidden = CreateGameObject("hidden");
    Bear* hiddenBear = hidden->AddComponent<Bear>();
    hidden->SetActive(false);
    GameObject* plain = CreateGameObject("plain");
    plain->AddComponent<Probe>();
    GameObject* den = CreateGameObject("den");
    Bear* bear = den->AddComponent<Bear>();

    EXPECT_EQ(FindObjectOfType<Animal>(), bear);
    EXPECT_EQ(FindObjectOfType<Bear>(), bear);
    EXPECT_EQ(FindObjectOfType<Animal>(true), hiddenBear);
    EXPECT_EQ(FindObjectsOfType<Animal>(), (std::vector<Animal*>{bear}));
    EXPECT_EQ(FindObjectsOfType<Animal>(true), (std::vector<Animal*>{hiddenBear, bear}));
    // The two are the Probe on plain and the bear in the den; the hidden bear is left out.
    EXPECT_EQ(FindObjectsOfType<Behaviour>().size(), 2u);

    // The hidden bear must not step in once the last active one is gone.
    Destroy(den);
    EXPECT_EQ(FindObjectOfType<Animal>(), nullptr);
}

TEST_F(FindTest, TheTypedListsOfTheSystemsSeeBehavioursAddedAfterTheyWereRead) {
    World& world = Engine::current().world();
    Bear* first = CreateGameObject("first")->AddComponent<Bear>();
    // This read comes before the second add, so a list kept from it unchanged would lack the
    // second bear.
    EXPECT_EQ(world.BehavioursOfType<Animal>(), (std::vector<Animal*>{first}));
    // Nothing destroyed in between: an addition alone must refresh the list.
    Bear* second = CreateGameObject("second")->AddComponent<Bear>();
    EXPECT_EQ(world.BehavioursOfType<Animal>(), (std::vector<Animal*>{first, second}));
}

TEST_F(FindTest, ComponentsAreFoundOnTheObjectItsChildrenAndItsParents) {
    GameObject* root = CreateGameObject("root");
    GameObject* mid = CreateGameObject("mid", &root->transform());
    GameObject* leaf = CreateGameObject("leaf", &mid->transform());
    GameObject* off = CreateGameObject("off", &root->transform());
    Bear* leafBear = leaf->AddComponent<Bear>();
    Bear* offBear = off->AddComponent<Bear>();
    // The children lookup leaves this branch out unless true is passed, which then yields offBear
    // after leafBear.
    off->SetActive(false);
    Probe* rootProbe = root->AddComponent<Probe>();

    EXPECT_EQ(root->GetComponent<Animal>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Animal>(), leafBear);
    EXPECT_EQ(root->GetComponentsInChildren<Animal>(), (std::vector<Animal*>{leafBear}));
    EXPECT_EQ(root->GetComponentsInChildren<Animal>(true),
              (std::vector<Animal*>{leafBear, offBear}));
    // The probe sits two levels up, so the search must go on past mid, which has none.
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), rootProbe);
    EXPECT_EQ(leaf->GetComponent<Transform>(), &leaf->transform());
    // Asked on a component, the lookup runs on the object that carries it.
    EXPECT_EQ(leafBear->GetComponent<Bear>(), leafBear);
}

TEST_F(FindTest, ARememberedLookupFollowsComponentsAddedAndDestroyed) {
    GameObject* den = CreateGameObject("den");
    EXPECT_EQ(den->GetComponent<Animal>(), nullptr);  // "none" is remembered too
    Bear* first = den->AddComponent<Bear>();
    EXPECT_EQ(den->GetComponent<Animal>(), first);
    EXPECT_EQ(den->GetComponent<Bear>(), first);
    EXPECT_EQ(den->GetComponents<Animal>(), (std::vector<Animal*>{first}));
    Bear* second = den->AddComponent<Bear>();
    EXPECT_EQ(den->GetComponent<Animal>(), first);  // the first one still
    EXPECT_EQ(den->GetComponents<Animal>(), (std::vector<Animal*>{first, second}));

    Destroy(*first);  // dead at once, its memory kept until the end of the frame
    EXPECT_EQ(den->GetComponent<Animal>(), second);
    EXPECT_EQ(den->GetComponents<Animal>(), (std::vector<Animal*>{second}));
    Frame();
    // The dead bear has left the list after the frame, and the transform is not counted in it.
    EXPECT_EQ(den->components().size(), 1u);
    EXPECT_EQ(den->GetComponent<Animal>(), second);
    EXPECT_EQ(den->GetComponentInParent<Bear>(), second);

    Destroy(*second);
    EXPECT_EQ(den->GetComponent<Animal>(), nullptr);
    EXPECT_TRUE(den->GetComponents<Animal>().empty());
    // The same question is asked before and after the frame, since the dead component is first
    // skipped and later gone for good.
    Frame();
    EXPECT_EQ(den->GetComponent<Animal>(), nullptr);
    Bear* third = den->AddComponent<Bear>();
    EXPECT_EQ(den->GetComponent<Bear>(), third);
    EXPECT_EQ(den->GetComponents<Bear>(), (std::vector<Bear*>{third}));
}

TEST_F(FindTest, ARememberedLookupSeesAComponentAddedFromAnAwake) {
    // The neighbour asks before it exists, then wakes the one that adds it.
    struct Adder : Behaviour {
        Bear* added = nullptr;
        // Runs inside AddComponent<Adder>, so a second add happens while the first is still under
        // way.
        void Awake() override { added = gameObject().AddComponent<Bear>(); }
    };
    GameObject* den = CreateGameObject("den");
    EXPECT_EQ(den->GetComponent<Bear>(), nullptr);
    auto* adder = den->AddComponent<Adder>();
    // Without this stop, a missing Awake would leave both sides of the next check null and let it
    // pass.
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(den->GetComponent<Bear>(), adder->added);
}

TEST_F(FindTest, ALookupOfADestroyedObjectFindsOnlyItsTransform) {
    GameObject* parent = CreateGameObject("parent");
    GameObject* child = CreateGameObject("child", &parent->transform());
    child->AddComponent<Bear>();
    // These two lookups come first so that an answer is already remembered when the parent is
    // destroyed.
    ASSERT_NE(child->GetComponent<Animal>(), nullptr);
    ASSERT_NE(parent->GetComponentInChildren<Animal>(), nullptr);
    // Takes the child along. No frame is run afterwards, because the child is still read through
    // its pointer.
    Destroy(parent);
    EXPECT_EQ(child->GetComponent<Animal>(), nullptr);
    EXPECT_EQ(child->GetComponent<Transform>(), &child->transform());
}

TEST_F(FindTest, LookupsOfManyTypesOnOneObjectStayRight) {
    // More types than an object remembers, asked round and round, with one added midway.
    GameObject* o = CreateGameObject("o");
    auto* k0 = o->AddComponent<Kind<0>>();
    auto* k2 = o->AddComponent<Kind<2>>();
    auto* k4 = o->AddComponent<Kind<4>>();
    auto* k6 = o->AddComponent<Kind<6>>();
    auto* parrot = o->AddComponent<Parrot>();
    Kind<8>* k8 = nullptr;
    for (int round = 0; round < 4; ++round) {
        // Rounds 0 and 1 ask for Kind<8> and get null; from round 2 on that same question must
        // find the new one.
        if (round == 2) k8 = o->AddComponent<Kind<8>>();
        SCOPED_TRACE(round);
        EXPECT_EQ(o->GetComponent<Kind<0>>(), k0);
        EXPECT_EQ(o->GetComponent<Kind<1>>(), nullptr);
        EXPECT_EQ(o->GetComponent<Kind<2>>(), k2);
        EXPECT_EQ(o->GetComponent<Kind<3>>(), nullptr);
        EXPECT_EQ(o->GetComponent<Kind<4>>(), k4);
        EXPECT_EQ(o->GetComponent<Kind<5>>(), nullptr);
        EXPECT_EQ(o->GetComponent<Kind<6>>(), k6);
        EXPECT_EQ(o->GetComponent<Kind<7>>(), nullptr);
        EXPECT_EQ(o->GetComponent<Kind<8>>(), k8);
        // The cast shifts the pointer to the Noisy part, which is the address the lookup has to
        // return.
        EXPECT_EQ(o->GetComponent<Noisy>(), static_cast<Noisy*>(parrot));
        EXPECT_EQ(o->GetComponent<const Noisy>()->volume, 7);
        EXPECT_EQ(o->GetComponent<Behaviour>(), k0);
        // Five are k0, k2, k4, k6 and the parrot; Kind<8> makes the sixth from round 2 on.
        EXPECT_EQ(o->GetComponents<Behaviour>().size(), round < 2 ? 5u : 6u);
        EXPECT_EQ(o->GetComponents<Noisy>(), (std::vector<Noisy*>{parrot}));
        // The single lookup for Component answers with the transform, while the list below leaves
        // it out.
        EXPECT_EQ(o->GetComponent<Component>(), &o->transform());
        EXPECT_EQ(o->GetComponents<Component>().size(), round < 2 ? 5u : 6u);  // no transform
    }
}

}  // namespace
}  // namespace engine::testing
