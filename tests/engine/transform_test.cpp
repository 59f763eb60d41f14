/*
 * Checks how a transform turns local position, rotation and scale into world values through its
 * parent, and how reparenting, version stamps, sibling order and lookup by path behave. The tests
 * share a fixture with a moved, turned and unevenly scaled parent and a child that starts at the
 * scene root, so a test that needs a hierarchy attaches the child itself. Expected coordinates are
 * worked out by hand from that parent. The version test differs from the other tables: its cases
 * run in sequence on one transform, and each builds on the state the previous one left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

class TransformTest : public EngineTest {
protected:
    // A parent at (10, 5), turned 90 degrees, scaled 2 x 3.
    TransformTest() : parent(CreateGameObject("parent")), child(CreateGameObject("child")) {
        parent->transform().setLocalPosition({10, 5, 0});
        parent->transform().setLocalEulerZ(90);
        // The uneven scale together with the quarter turn exposes swapped steps: (1, 1) scaled
        // then turned gives (-3, 2), but turned then scaled gives (-2, 3).
        parent->transform().setLocalScale({2, 3, 1});
    }
    GameObject* parent;
    GameObject* child;
};

// Compares each component within an absolute 1e-4, which leaves room for float rounding. A miss is
// reported with `what` and the test goes on, so one run shows every component that is off.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

TEST_F(TransformTest, WorldAndLocalUnderARotatedAndScaledParent) {
    child->transform().SetParent(&parent->transform(), false);
    child->transform().setLocalPosition({1, 1, 0});
    child->transform().setLocalEulerZ(30);
    child->transform().setLocalScale({0.5f, 0.5f, 1});
    // Scaled (2, 3), turned a quarter left: (1, 1) -> (2, 3) -> (-3, 2), then moved.
    ExpectNear(child->transform().position(), {7, 7, 0});
    // Angles add along the chain, 90 + 30 = 120, and scales multiply per axis: 0.5 * 2 = 1 and 0.5
    // * 3 = 1.5.
    EXPECT_NEAR(child->transform().eulerZ(), 120, 1e-4);
    ExpectNear(child->transform().lossyScale(), {1, 1.5f, 1});
    ExpectNear(parent->transform().InverseTransformPoint({7, 7, 0}), {1, 1, 0});
    // A direction takes the rotation but neither scale nor translation: the x axis turned by 120
    // degrees is (cos 120, sin 120), still of length 1.
    ExpectNear(child->transform().TransformDirection({1, 0, 0}), {-0.5f, 0.8660254f, 0});
    ExpectNear(child->transform().InverseTransformDirection({-0.5f, 0.8660254f, 0}), {1, 0, 0});

    // Setting a world position works back through the parent: (4, 5) - (10, 5) = (-6, 0), turned
    // back a quarter is (0, 6), divided by (2, 3) is (0, 2).
    child->transform().setPosition({4, 5, 0});
    ExpectNear(child->transform().localPosition(), {0, 2, 0});
    ExpectNear(child->transform().position(), {4, 5, 0});
    // The local angle becomes 0 - 90 and is expected as -90, not wrapped to 270.
    child->transform().setEulerZ(0);
    EXPECT_NEAR(child->transform().localEulerZ(), -90, 1e-4);
}

// Both levels are turned and unevenly scaled, so the inverse has to undo the steps in reverse
// order at each level. No scale here is zero, because a flattened axis could not be recovered.
TEST_F(TransformTest, TransformPointAndItsInverseRoundTripThroughAChain) {
    child->transform().SetParent(&parent->transform(), false);
    child->transform().setLocalPosition({-2, 0.5f, 0});
    child->transform().setLocalEulerZ(-45);
    child->transform().setLocalScale({1.5f, 0.25f, 1});
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {-3.5f, 2, 0}, {0.1f, -7, 1}};
    for (Vector3 p : points) {
        ExpectNear(child->transform().InverseTransformPoint(child->transform().TransformPoint(p)),
                   p);
    }
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValuesAsAsked) {
    struct Case {
        bool worldPositionStays;
        Vector3 position;  // world, after
        Vector3 localPosition;
        float eulerZ;
    };
    // World kept: (4, 1) - (10, 5) = (-6, -4), turned back is (-4, 6), divided by (2, 3) is (-2,
    // 2). Local kept: (4, 1) scales to (8, 3), turns to (-3, 8) and lands at (7, 13), with the
    // angle at 30 + 90 = 120.
    const Case cases[] = {
        {true, {4, 1, 0}, {-2, 2, 0}, 30},
        {false, {10 - 3, 5 + 8, 0}, {4, 1, 0}, 120},
    };
    for (const Case& c : cases) {
        GameObject* object = CreateGameObject("moved");
        object->transform().setLocalPosition({4, 1, 0});
        object->transform().setLocalEulerZ(30);
        object->transform().SetParent(&parent->transform(), c.worldPositionStays);
        ExpectNear(object->transform().position(), c.position, "world position");
        ExpectNear(object->transform().localPosition(), c.localPosition, "local position");
        EXPECT_NEAR(object->transform().eulerZ(), c.eulerZ, 1e-4);
        // The object had unit scale at the root, so keeping its world scale means the local scale
        // has to cancel the parent's 2 and 3.
        if (c.worldPositionStays) ExpectNear(object->transform().lossyScale(), {1, 1, 1});
        EXPECT_EQ(object->transform().parent(), &parent->transform());

        // And back to the scene root.
        Vector3 world = object->transform().position();
        // Without a parent, local and world values are the same, so the kept world position must
        // reappear as the local one.
        object->transform().SetParent(nullptr, true);
        ExpectNear(object->transform().localPosition(), world, "back at the root");
        EXPECT_EQ(object->transform().parent(), nullptr);
        Destroy(object);
    }
}

TEST_F(TransformTest, TheVersionChangesWithEveryNewLocalValueOrParent) {
    Transform& t = child->transform();
    Transform& other = CreateGameObject("other")->transform();
    t.setLocalPosition({1, 2, 0});
    t.setLocalEulerZ(15);
    t.setLocalScale({2, 2, 1});
    t.SetParent(&parent->transform());
    struct Case {
        const char* what;
        std::function<void()> act;
        bool changes;
    };
    // Order matters: each "same" case repeats the value set just before it, and the parent cases
    // walk from `parent` to `other`, to the root and back. Inserting or moving a case can change
    // what its neighbours prove.
    const Case cases[] = {
        {"setLocalPosition",
         [&] {
             t.setLocalPosition({3, 2, 0});
         },
         true},
        {"setLocalPosition, same",
         [&] {
             t.setLocalPosition({3, 2, 0});
         },
         false},
        {"setPosition",
         [&] {
             t.setPosition({0, 0, 0});
         },
         true},
        {"setLocalEulerZ", [&] { t.setLocalEulerZ(40); }, true},
        {"setLocalEulerZ, same", [&] { t.setLocalEulerZ(40); }, false},
        {"setEulerZ", [&] { t.setEulerZ(0); }, true},
        {"Rotate", [&] { t.Rotate(5); }, true},
        {"Rotate by 0", [&] { t.Rotate(0); }, false},
        {"setLocalScale",
         [&] {
             t.setLocalScale({1, 1, 1});
         },
         true},
        {"setLocalScale, same",
         [&] {
             t.setLocalScale({1, 1, 1});
         },
         false},
        {"SetParent, local kept", [&] { t.SetParent(&other, false); }, true},
        {"SetParent to the same", [&] { t.SetParent(&other); }, false},
        {"SetParent to the root", [&] { t.SetParent(nullptr); }, true},
        {"SetParent back", [&] { t.SetParent(&parent->transform()); }, true},
        {"sibling order", [&] { t.SetAsFirstSibling(); }, false},
        {"a read", [&] { (void)t.position(); }, false},
    };
    for (const Case& c : cases) {
        const uint64_t before = t.version();
        c.act();
        EXPECT_EQ(t.version() != before, c.changes) << c.what;
    }
    EXPECT_NE(t.version(), other.version()) << "two transforms never share a stamp";
}

TEST_F(TransformTest, TheWorldVersionChangesWhenAnAncestorMoves) {
    GameObject* grandchild = CreateGameObject("grandchild");
    child->transform().SetParent(&parent->transform());
    grandchild->transform().SetParent(&child->transform());
    Transform& leaf = grandchild->transform();
    uint64_t seen = leaf.worldVersion();
    const uint64_t local = leaf.version();

    parent->transform().Rotate(10);  // two levels up
    EXPECT_NE(leaf.worldVersion(), seen);
    // The ancestor's turn shows in the world version alone; the leaf's own stamp covers its local
    // values and its parent link.
    EXPECT_EQ(leaf.version(), local);
    seen = leaf.worldVersion();
    EXPECT_EQ(leaf.worldVersion(), seen) << "nothing moved";

    // Under a parent whose stamp is older than everything seen: the move itself is new.
    Transform& old = CreateGameObject("old")->transform();
    const uint64_t oldStamp = old.version();
    // This makes the child's stamp the newest in the chain. If SetParent did not stamp the child,
    // the newest stamp would be the same before and after the move, and the change would go
    // unnoticed.
    child->transform().setLocalScale({4, 4, 1});
    seen = leaf.worldVersion();
    ASSERT_LT(oldStamp, seen);
    child->transform().SetParent(&old, false);
    EXPECT_GT(leaf.worldVersion(), seen);
}

// A refused call leaves the existing links untouched: the parent stays at the root, and the child
// keeps its parent even when asked to become its own.
TEST_F(TransformTest, SetParentRefusesACycle) {
    child->transform().SetParent(&parent->transform());
    parent->transform().SetParent(&child->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr);
    child->transform().SetParent(&child->transform());
    EXPECT_EQ(child->transform().parent(), &parent->transform());
}

TEST_F(TransformTest, SetParentUnderAnInactiveParentDeactivatesInTheHierarchy) {
    child->AddComponent<Probe>("child");
    parent->SetActive(false);
    // Drops what the probe recorded while it was added, so the journal holds just the effect of
    // the reparenting.
    Journal().clear();
    child->transform().SetParent(&parent->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child.OnDisable"}));
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
}

std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (Transform* c : t.children()) names.push_back(c->gameObject().name());
    return names;
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& p = parent->transform();
    for (const char* name : {"a", "b", "c", "d"}) CreateGameObject(name, &p);
    using Names = std::vector<std::string>;
    EXPECT_EQ(ChildNames(p), (Names{"a", "b", "c", "d"}));
    EXPECT_EQ(p.Find("c")->GetSiblingIndex(), 2);

    p.Find("c")->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(p), (Names{"c", "a", "b", "d"}));
    p.Find("a")->SetAsLastSibling();
    EXPECT_EQ(ChildNames(p), (Names{"c", "b", "d", "a"}));
    // The index counts after the transform is taken out: c, b, d, a without d is c, b, a, and
    // inserting at 1 gives c, d, b, a.
    p.Find("d")->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(p), (Names{"c", "d", "b", "a"}));
    // An index past the end is clamped to the last place.
    p.Find("b")->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(p), (Names{"c", "d", "a", "b"}));
    EXPECT_EQ(p.GetChild(0)->gameObject().name(), "c");
    EXPECT_EQ(p.GetChild(4), nullptr);
    EXPECT_EQ(p.GetChild(-1), nullptr);

    child->transform().SetParent(&p);
    EXPECT_EQ(child->transform().GetSiblingIndex(), 4) << "a new child comes last";
}

TEST_F(TransformTest, FindWalksARelativePathOfNames) {
    Transform& p = parent->transform();
    Transform& a = CreateGameObject("a", &p)->transform();
    Transform& b = CreateGameObject("b", &a)->transform();
    Transform& c = CreateGameObject("c", &b)->transform();
    CreateGameObject("c", &a);  // same name, other branch
    struct Case {
        const char* path;
        Transform* found;
    };
    // A name matches direct children only, so "b" alone fails from the top. Empty and "." segments
    // are skipped, and an empty path yields the starting transform itself.
    const Case cases[] = {
        {"a", &a},    {"a/b", &b},   {"a/b/c", &c}, {"a/x", nullptr},     {"b", nullptr},
        {"a//b", &b}, {"./a/b", &b}, {"", &p},      {"a/b/c/d", nullptr},
    };
    for (const Case& k : cases) EXPECT_EQ(p.Find(k.path), k.found) << "'" << k.path << "'";
    EXPECT_EQ(a.Find("c")->parent(), &a);
    EXPECT_TRUE(c.IsChildOf(p));
    EXPECT_FALSE(p.IsChildOf(c));
    EXPECT_EQ(&c.root(), &p);
}

TEST_F(TransformTest, FindSkipsADestroyedChild) {
    Transform& p = parent->transform();
    GameObject* first = CreateGameObject("twin", &p);
    GameObject* second = CreateGameObject("twin", &p);
    // No frame runs between this and the lookup, so Find has to pass over the destroyed twin at
    // once.
    Destroy(first);
    EXPECT_EQ(p.Find("twin"), &second->transform());
}

}  // namespace
}  // namespace engine::testing
