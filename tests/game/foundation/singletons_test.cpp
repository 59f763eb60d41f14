#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "game/foundation/collection_extensions.h"
#include "game/foundation/noraml_instance_example.h"
#include "game/foundation/rezo_instance_example.h"
#include "tests/game/game_fixture.h"

namespace game {
namespace {

class Keeper : public RezoInstanceExample<Keeper> {};
class KeeperChild : public Keeper {};

/// Like the game manager: its own Awake, without the base's.
class Loner : public RezoInstanceExample<Loner> {
public:
    void Awake() override { awoken = true; }
    bool awoken = false;
};

class SceneSingletonTest : public testing::GameFixture {
protected:
    template <class T>
    static T* Make(const char* name) {
        return engine::CreateGameObject(name)->AddComponent<T>();
    }
};

TEST_F(SceneSingletonTest, TheLastOneCreatedWins) {
    Make<Keeper>("a");
    auto* b = Make<Keeper>("b");
    EXPECT_EQ(Keeper::Instance().get(), b);
}

TEST_F(SceneSingletonTest, NoneWhenNoActiveObjectExists) {
    EXPECT_FALSE(Keeper::Instance());
    auto* hidden = Make<Loner>("hidden");
    hidden->gameObject().SetActive(false);
    EXPECT_FALSE(Loner::Instance());
}

TEST_F(SceneSingletonTest, ASubclassSkippingTheBaseAwakeIsFoundByLookup) {
    Make<Loner>("off")->gameObject().SetActive(false);
    auto* on = Make<Loner>("on");
    ASSERT_TRUE(on->awoken);
    EXPECT_EQ(Loner::Instance().get(), on);
    // Kept once found, even when another comes later.
    Make<Loner>("later");
    EXPECT_EQ(Loner::Instance().get(), on);
}

TEST_F(SceneSingletonTest, ADestroyedInstanceIsReplacedByLookup) {
    auto* a = Make<Keeper>("a");
    auto* b = Make<Keeper>("b");
    engine::Destroy(b->gameObject());
    EXPECT_EQ(Keeper::Instance().get(), a);
}

TEST_F(SceneSingletonTest, LookupCountsASubclassObject) {
    auto* child = Make<KeeperChild>("child");
    auto* last = Make<Keeper>("last");
    ASSERT_EQ(Keeper::Instance().get(), last);
    engine::Destroy(last->gameObject());
    EXPECT_EQ(Keeper::Instance().get(), child);
}

std::atomic<int> madeCount{0};

class CountedRegistry : public NoramlInstanceExample<CountedRegistry> {
public:
    CountedRegistry() { ++madeCount; }
};

TEST(PlainSingletonTest, MadeOnceEvenWhenFirstAskedFromManyThreads) {
    std::vector<std::thread> threads;
    std::vector<CountedRegistry*> seen(8, nullptr);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = CountedRegistry::Instance(); });
    for (auto& t : threads) t.join();

    ASSERT_NE(CountedRegistry::Instance(), nullptr);
    EXPECT_EQ(madeCount.load(), 1);
    for (CountedRegistry* r : seen) EXPECT_EQ(r, CountedRegistry::Instance());
}

class Ledger : public NoramlInstanceExample<Ledger> {
public:
    void Init() override { ++inits; }
    int inits = 0;
};

TEST(PlainSingletonTest, InstanceNeverCallsInit) {
    Ledger* ledger = Ledger::Instance();
    EXPECT_EQ(Ledger::Instance(), ledger);
    EXPECT_EQ(ledger->inits, 0);
}

TEST(CollectionExtensionsTest, CloneIsANewListWithTheSameElementsInOrder) {
    std::vector<std::string> original{"bear", "bird", "cat"};
    std::vector<std::string> copy = CollectionExtensions::Clone(original);
    EXPECT_EQ(copy, original);
    copy.push_back("deer");
    copy[0] = "owl";
    EXPECT_EQ(original, (std::vector<std::string>{"bear", "bird", "cat"}));
    EXPECT_TRUE(CollectionExtensions::Clone(std::vector<int>{}).empty());
}

}  // namespace
}  // namespace game
