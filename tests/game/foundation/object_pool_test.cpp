/*
 * Checks a pool built on one template path. getPool hands out an inactive object it already holds
 * or makes one more, and pushPool and pushAllPoot give objects back by deactivating them. Being
 * inactive is therefore what marks an object as free, and code that deactivates a pooled object by
 * other means frees it too.
 */
#include "game/foundation/object_pool.h"

#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;

class ObjectPoolTest : public testing::GameFixture {
protected:
    ObjectPool pool{"Prefabs/Other/point_1"};
};

TEST_F(ObjectPoolTest, MakesAnActiveObjectFromAnInactiveTemplate) {
    Ref<GameObject> point = pool.getPool();
    ASSERT_TRUE(point);
    EXPECT_TRUE(point->activeSelf());
    EXPECT_EQ(point->name(), "point_1(Clone)");
    EXPECT_EQ(point->transform().position(), engine::Vector3(0, -1, 0));
}

TEST_F(ObjectPoolTest, AllInUseMakesExactlyOneMoreAndPushAllFreesThemInOrder) {
    Ref<GameObject> first = pool.getPool();
    Ref<GameObject> second = pool.getPool();
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first == second);

    // Both earlier objects are in use, so a third is made; the argument makes no difference to
    // that.
    Ref<GameObject> third = pool.getPool("ignored");
    ASSERT_TRUE(third);
    EXPECT_FALSE(third == first);
    EXPECT_FALSE(third == second);
    EXPECT_EQ(LivingObjects(), 3u);

    pool.pushAllPoot();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_FALSE(third->activeSelf());

    // The search starts with the oldest object. Taking first makes it active again, so the next
    // call moves on to second.
    EXPECT_TRUE(pool.getPool() == first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(pool.getPool() == second);
}

TEST_F(ObjectPoolTest, AFreedObjectIsTakenBeforeMakingANewOne) {
    Ref<GameObject> first = pool.getPool();
    Ref<GameObject> second = pool.getPool();
    pool.pushPool(second);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());

    EXPECT_TRUE(pool.getPool() == second);
    // Still two objects: the freed one was reused and no third was made.
    EXPECT_EQ(LivingObjects(), 2u);
}

TEST_F(ObjectPoolTest, PushPoolLeavesObjectsOfOtherPoolsAlone) {
    ObjectPool other("Objects/probe");
    Ref<GameObject> foreign = other.getPool();
    Ref<GameObject> stranger = engine::CreateGameObject("stranger");

    // An object of another pool, one that was never pooled and a null handle are all passed over,
    // with no change to the objects.
    pool.pushPool(foreign);
    pool.pushPool(stranger);
    pool.pushPool(nullptr);
    EXPECT_TRUE(foreign->activeSelf());
    EXPECT_TRUE(stranger->activeSelf());
}

// Loader logs an error for a missing template, but the pool stays silent and yields an empty
// handle. A repeated request gives the same result.
TEST_F(ObjectPoolTest, MissingTemplateMakesNothingAndLogsNothing) {
    ObjectPool missing("Prefabs/Other/none");
    EXPECT_FALSE(missing.getPool());
    EXPECT_FALSE(missing.getPool());
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(LivingObjects(), 0u);
}

TEST_F(ObjectPoolTest, ObjectsGoneWithTheirSceneAreNotHandedOut) {
    Ref<GameObject> first = pool.getPool();
    pool.pushPool(first);
    // first was freed before it is destroyed, so its entry would be next in line; getPool has to
    // notice that the object is gone and make another.
    engine::Destroy(first);

    Ref<GameObject> next = pool.getPool();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->activeSelf());
    pool.pushAllPoot();  // the dead entry is passed over
    EXPECT_FALSE(next->activeSelf());
}

}  // namespace
}  // namespace game
