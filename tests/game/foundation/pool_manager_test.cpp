/*
 * Checks the registry that keeps one list of objects for each resource path in the static objPool.
 * getGameObject reuses an inactive object of the path or adds a new one, getGameObjectInPool also
 * places it, and PushGameObject searches the lists for an object and deactivates it. An object
 * found in no list is sent the Clear message, deactivated and noted in an Info line. Several tests
 * count the entries of objPool, so they need it empty when they start.
 */
#include "game/foundation/pool_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/game_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;
using engine::Vector3;

/// Answers "Clear" and notes whether its object was still active then.
class ClearProbe : public engine::Behaviour {
public:
    void Clear() {
        ++clears;
        // Noted during the call, because afterwards the object is inactive whichever order the
        // manager used.
        activeWhenCleared = gameObject().activeSelf();
    }
    int clears = 0;
    bool activeWhenCleared = false;
};

class PoolManagerTest : public testing::GameFixture {
protected:
    // Binds the text "Clear" to the method, since the manager knows nothing of ClearProbe and can
    // reach it only by message name.
    PoolManagerTest() {
        engine::ComponentTypes::Add<ClearProbe>("ClearProbe")
            .Base<engine::Behaviour>()
            .Message("Clear", &ClearProbe::Clear);
    }

    // objPool is a sequence of path and list pairs, so the path is searched for from the front;
    // null means that no list exists for it. The pointer leads into objPool itself, so fetch it
    // again after a call that may add or drop lists.
    static const PoolManager::ObjectList* ListOf(const std::string& path) {
        for (auto& [key, list] : PoolManager::objPool)
            if (key == path) return &list;
        return nullptr;
    }

    PoolManager* pools = PoolManager::Instance();
};

TEST_F(PoolManagerTest, IsOneInstanceForTheRun) {
    EXPECT_EQ(PoolManager::Instance(), pools);
}

TEST_F(PoolManagerTest, ANewPathGetsAOneElementListAndABusyObjectGetsCompany) {
    Ref<GameObject> first = pools->getGameObject("Objects/probe");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->name(), "probe(Clone)");
    ASSERT_TRUE(ListOf("Objects/probe"));
    EXPECT_EQ(ListOf("Objects/probe")->size(), 1u);

    Ref<GameObject> second = pools->getGameObject("Objects/probe");
    ASSERT_TRUE(second);
    EXPECT_FALSE(second == first);
    // The second object joins the list of its path; a new entry appears only for a new path.
    EXPECT_EQ(PoolManager::objPool.size(), 1u);
    EXPECT_EQ(ListOf("Objects/probe")->size(), 2u);

    pools->PushGameObject(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(pools->getGameObject("Objects/probe") == first);
    // Giving back and taking again reuses the entry, so the list does not grow.
    EXPECT_EQ(ListOf("Objects/probe")->size(), 2u);
    EXPECT_TRUE(logs.lines().empty());
}

// An active object counts as taken. An instance left inactive by its template would look free, and
// the next request would hand out the same one twice, so the manager has to switch it on.
TEST_F(PoolManagerTest, InactiveTemplateGivesAnActiveObject) {
    Ref<GameObject> go = pools->getGameObject("Objects/hidden");
    ASSERT_TRUE(go);
    EXPECT_TRUE(go->activeSelf());
    pools->PushGameObject(go);
    EXPECT_TRUE(pools->getGameObject("Objects/hidden") == go);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(PoolManagerTest, ListsKeepTheOrderPathsWereFirstAskedFor) {
    pools->getGameObject("Objects/probe");
    pools->getGameObject("Objects/hidden");
    pools->getGameObject("Objects/probe");
    // The third request goes back to the first list, so there are two entries and not three.
    ASSERT_EQ(PoolManager::objPool.size(), 2u);
    EXPECT_EQ(PoolManager::objPool[0].first, "Objects/probe");
    EXPECT_EQ(PoolManager::objPool[1].first, "Objects/hidden");
}

TEST_F(PoolManagerTest, PlacementSetsParentBeforeWorldPosition) {
    GameObject* parent = engine::CreateGameObject("board");
    parent->transform().setPosition(Vector3(5, 5, 0));

    Ref<GameObject> both =
        pools->getGameObjectInPool("Objects/probe", Vector3(1, 0, 0), &parent->transform());
    ASSERT_TRUE(both);
    EXPECT_EQ(both->transform().parent(), &parent->transform());
    EXPECT_EQ(both->transform().position(), Vector3(1, 0, 0));
    // The requested position is a world position, so the local one is (1, 0, 0) - (5, 5, 0) = (-4,
    // -5, 0). Read as local, it would have put the object at (6, 5, 0).
    EXPECT_EQ(both->transform().localPosition(), Vector3(-4, -5, 0));

    Ref<GameObject> placed = pools->getGameObjectInPool("Objects/probe", Vector3(2, 3, 0));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->transform().parent(), nullptr);
    EXPECT_EQ(placed->transform().position(), Vector3(2, 3, 0));

    // Parenting alone keeps the world position the template gave.
    Ref<GameObject> parented = pools->getGameObjectInPool("Objects/probe", &parent->transform());
    ASSERT_TRUE(parented);
    EXPECT_EQ(parented->transform().parent(), &parent->transform());
    // The earlier objects are still in use, so this is a new instance with the template's (1, 2,
    // 0). Had the local position been kept under the parent at (5, 5, 0), it would stand at (6, 7,
    // 0).
    EXPECT_EQ(parented->transform().position(), Vector3(1, 2, 0));
}

TEST_F(PoolManagerTest, MissingTemplateLogsMakesNoListAndPlacesNothing) {
    GameObject* parent = engine::CreateGameObject("board");
    EXPECT_FALSE(pools->getGameObject("Objects/missing"));
    EXPECT_FALSE(
        pools->getGameObjectInPool("Objects/missing", Vector3(1, 1, 0), &parent->transform()));
    EXPECT_FALSE(pools->getGameObjectInPool("Objects/missing", Vector3(1, 1, 0)));
    EXPECT_FALSE(pools->getGameObjectInPool("Objects/missing", &parent->transform()));

    // A failed request leaves no empty list behind, so nothing remembers the failure and the next
    // call tries the template again.
    EXPECT_TRUE(PoolManager::objPool.empty());
    EXPECT_EQ(parent->transform().childCount(), 0);
    // Four calls give four lines of each wording: Loader reports the missing template, and the
    // manager adds its own line with the path.
    EXPECT_EQ(Count(LogLevel::Error, "需要加载的预制体路径错误：Objects/missing"), 4);
    EXPECT_EQ(Count(LogLevel::Error, "需要加载的prefab 不存在，清检查：Objects/missing"), 4);
}

TEST_F(PoolManagerTest, PushFindsTheObjectByIdentityInAnyList) {
    Ref<GameObject> probe = pools->getGameObject("Objects/probe");
    Ref<GameObject> hidden = pools->getGameObject("Objects/hidden");
    // Same name as a pooled object, but never pooled.
    Ref<GameObject> lookalike = engine::CreateGameObject("hidden(Clone)");

    // hidden is in the second list, so the search has to go on past the first, and comparing names
    // would not tell it from lookalike.
    pools->PushGameObject(hidden);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(probe->activeSelf());
    EXPECT_TRUE(lookalike->activeSelf());
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(PoolManagerTest, PushOfAStrangerClearsThenDeactivatesIt) {
    GameObject* stranger = engine::CreateGameObject("stranger");
    auto* a = stranger->AddComponent<ClearProbe>();
    auto* b = stranger->AddComponent<ClearProbe>();

    pools->PushGameObject(stranger);
    // Both components on the object receive the message, once each.
    EXPECT_EQ(a->clears, 1);
    EXPECT_EQ(b->clears, 1);
    // Clear arrives before the deactivation; in the other order the probe would have noted false.
    EXPECT_TRUE(a->activeWhenCleared);
    EXPECT_FALSE(stranger->activeSelf());
    EXPECT_TRUE(stranger->alive());
    EXPECT_EQ(Count(LogLevel::Info, "该物体不存在对象池中，stranger"), 1);
    // The stranger is neither destroyed nor taken into a list, so a later request cannot hand it
    // out.
    EXPECT_TRUE(PoolManager::objPool.empty());
}

TEST_F(PoolManagerTest, PushOfAStrangerWithoutClearStillDeactivatesIt) {
    GameObject* plain = engine::CreateGameObject("plain");
    // This component does not answer Clear. A message without a receiver is no error here, and the
    // deactivation still follows.
    plain->AddComponent<engine::Behaviour>();
    pools->PushGameObject(plain);
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_EQ(Count(LogLevel::Info, "该物体不存在对象池中，plain"), 1);
    EXPECT_EQ(Count(LogLevel::Error, ""), 0);
}

TEST_F(PoolManagerTest, ClearPoolForgetsObjectsButLeavesThemInTheScene) {
    Ref<GameObject> old = pools->getGameObject("Objects/probe");
    pools->PushGameObject(old);
    pools->clearPool();
    EXPECT_TRUE(PoolManager::objPool.empty());

    Ref<GameObject> fresh = pools->getGameObject("Objects/probe");
    ASSERT_TRUE(fresh);
    // old is inactive and would have been handed out again if its list had survived clearPool.
    EXPECT_FALSE(fresh == old);
    EXPECT_TRUE(old);
    EXPECT_FALSE(old->activeSelf());

    // The forgotten object is now a stranger to the registry.
    old->SetActive(true);
    pools->PushGameObject(old);
    EXPECT_EQ(Count(LogLevel::Info, "该物体不存在对象池中，probe(Clone)"), 1);
}

TEST_F(PoolManagerTest, DelayedPushWaitsItsSeconds) {
    Ref<GameObject> go = pools->getGameObject("Objects/probe");
    auto* host = engine::CreateGameObject("host")->AddComponent<engine::Behaviour>();
    host->StartCoroutine(pools->PushGameObjectDelay(go, 0.5f));

    // 0.4 s is short of the 0.5 s delay and 0.6 s is past it.
    engine.RunFor(0.4f);
    EXPECT_TRUE(go->activeSelf());
    engine.RunFor(0.2f);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(PoolManagerTest, DelayedPushOfAnObjectDestroyedMeanwhileDoesNothing) {
    Ref<GameObject> go = pools->getGameObject("Objects/probe");
    // The coroutine runs on a host of its own, so destroying go does not take away the component
    // that runs it.
    auto* host = engine::CreateGameObject("host")->AddComponent<engine::Behaviour>();
    host->StartCoroutine(pools->PushGameObjectDelay(go, 0.1f));
    engine::Destroy(go);
    engine.RunFor(0.3f);
    // When the delay ends, the object is gone. Treating it as a stranger would have written the
    // Info line, so the empty log shows that the push was dropped.
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(PoolManagerTest, ObjectsGoneWithTheirSceneAreReplaced) {
    Ref<GameObject> first = pools->getGameObject("Objects/probe");
    pools->PushGameObject(first);
    engine::Destroy(first);

    Ref<GameObject> next = pools->getGameObject("Objects/probe");
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->activeSelf());
    // The replacement goes into the existing list of its path, so no second entry appears.
    EXPECT_EQ(PoolManager::objPool.size(), 1u);
}

}  // namespace
}  // namespace game
