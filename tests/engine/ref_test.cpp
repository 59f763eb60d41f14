/*
 * Checks that a Ref reads as null as soon as its object is destroyed, through copies, conversions,
 * comparisons and new assignments. Destroy empties the refs at once, while the memory goes later,
 * in Frame. The tests look at refs on both sides of that moment.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

class RefTest : public EngineTest {};

TEST_F(RefTest, ARefReadsNullFromTheMomentItsObjectIsDestroyed) {
    GameObject* object = CreateGameObject("ball");
    Probe* probe = object->AddComponent<Probe>();
    Ref<GameObject> ref(object);
    Ref<Probe> component(probe);
    Ref<Transform> transform(&object->transform());
    Ref<GameObject> copy = ref;
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref.get(), object);
    EXPECT_EQ(ref->name(), "ball");

    // Destroying the object also ends its component and its transform, so refs to those become
    // null without a Destroy of their own.
    Destroy(object);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(component);
    EXPECT_FALSE(transform);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(ref == nullptr);

    Frame();  // the memory is gone now; the refs still answer
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
}

TEST_F(RefTest, EmptyAndResetRefsAreNull) {
    Ref<GameObject> empty;
    Ref<GameObject> fromNull(nullptr);
    EXPECT_FALSE(empty);
    EXPECT_FALSE(fromNull);
    Ref<GameObject> ref(CreateGameObject("a"));
    ref.Reset();
    EXPECT_FALSE(ref);
}

TEST_F(RefTest, RefsCompareByTheLivingObjectTheyShow) {
    GameObject* a = CreateGameObject("a");
    GameObject* b = CreateGameObject("b");
    Ref<GameObject> a1(a), a2(a), rb(b);
    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 == rb);
    EXPECT_TRUE(a1 == a);
    Destroy(a);
    // The ref still remembers which object it had, yet compares by what it shows now, which is
    // nothing.
    EXPECT_TRUE(a1 == Ref<GameObject>()) << "a dead ref equals null";
}

TEST_F(RefTest, AssigningAnObjectPointsTheRefAtIt) {
    GameObject* a = CreateGameObject("a");
    GameObject* b = CreateGameObject("b");
    Ref<GameObject> ref;
    ref = a;
    EXPECT_EQ(ref.get(), a);
    ref = a;  // the same again
    EXPECT_EQ(ref.get(), a);
    ref = *b;
    EXPECT_EQ(ref.get(), b);
    ref = nullptr;
    EXPECT_FALSE(ref);
    ref = b;
    Destroy(b);
    // No Frame has run, so the pointer can still be read, but the object already counts as
    // destroyed.
    ref = b;  // a destroyed object stays null however often it is assigned
    EXPECT_FALSE(ref);
}

TEST_F(RefTest, ARefConvertsToABaseAndBackWithAs) {
    Probe* probe = CreateGameObject("p")->AddComponent<Probe>();
    Ref<Probe> ref(probe);
    Ref<Behaviour> base = ref;
    Ref<Component> component = ref;
    EXPECT_EQ(base.get(), probe);
    EXPECT_EQ(component.As<Probe>().get(), probe);
    // As checks the real type: a Probe is no Transform, so the result is null and not a wrong
    // cast.
    EXPECT_FALSE(component.As<Transform>());
    Destroy(*probe);
    EXPECT_FALSE(base);
    EXPECT_FALSE(ref.As<Behaviour>());
}

TEST_F(RefTest, UsingADeadRefIsAnImmediateStopNotSilentCorruption) {
    // The block runs in a child process, so the abort does not end the test run. The text must
    // appear in its error output.
    EXPECT_DEATH(
        {
            Ref<GameObject> ref(CreateGameObject("gone"));
            Destroy(ref);
            ref->setName("never");
        },
        "use of a destroyed or empty Ref");
}

}  // namespace
}  // namespace engine::testing
