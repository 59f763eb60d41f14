/*
 * Checks two kinds of singleton and what one run leaves for the next. Scene singletons are
 * components that register in the base Awake or are looked up among the active objects when none
 * is held; plain ones are made on first request and freed with their engine. The reset tests run
 * two engines one after the other through InARun, change shared state in the first and inspect it
 * in the second. A last test covers the copying of lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/flow/ui_sound_request.h"
#include "game/foundation/collection_extensions.h"
#include "game/foundation/noraml_instance_example.h"
#include "game/foundation/pool_manager.h"
#include "game/foundation/rezo_instance_example.h"
#include "game/levels/map_manager.h"
#include "game/levels/target_manager.h"
#include "game/shooting/boost_manager.h"
#include "game/shooting/power_manager.h"
#include "game/ui/ui_panel_manager.h"
#include "tests/game/game_fixture.h"

namespace game {
namespace {

class Keeper : public RezoInstanceExample<Keeper> {};
// Shares Keeper's Instance, because the template argument it inherits is still Keeper.
class KeeperChild : public Keeper {};

/// Like the game manager: its own Awake, without the base's.
class Loner : public RezoInstanceExample<Loner> {
public:
    // The base Awake is not called, so nothing registers the object and Instance has to find it by
    // lookup.
    void Awake() override { awoken = true; }
    bool awoken = false;
};

class SceneSingletonTest : public testing::GameFixture {
protected:
    // Puts a T on a new, active object. Awake has already run on return, which the tests rely on
    // when they ask for Instance straight away.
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
    // Loner fits here because it does not register on waking; a Keeper would already have been
    // stored before it was made inactive.
    auto* hidden = Make<Loner>("hidden");
    hidden->gameObject().SetActive(false);
    EXPECT_FALSE(Loner::Instance());
}

TEST_F(SceneSingletonTest, ASubclassSkippingTheBaseAwakeIsFoundByLookup) {
    // The inactive one comes first, so a lookup that ignored the active state could return it
    // instead of on.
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
    // b is the registered one. Once it is gone, Instance may not return the old handle and has to
    // search again, which leaves a.
    engine::Destroy(b->gameObject());
    EXPECT_EQ(Keeper::Instance().get(), a);
}

TEST_F(SceneSingletonTest, LookupCountsASubclassObject) {
    auto* child = Make<KeeperChild>("child");
    // Created after child so that it takes over the registration. Once last is destroyed, child
    // can only be found by lookup, not through its own Awake.
    auto* last = Make<Keeper>("last");
    ASSERT_EQ(Keeper::Instance().get(), last);
    engine::Destroy(last->gameObject());
    EXPECT_EQ(Keeper::Instance().get(), child);
}

// Atomic because the constructor may run on any of the threads below; with a plain int, a second
// construction would be a data race and not a dependable count of 2.
std::atomic<int> madeCount{0};

class CountedRegistry : public NoramlInstanceExample<CountedRegistry> {
public:
    CountedRegistry() { ++madeCount; }
};

TEST(PlainSingletonTest, MadeOnceEvenWhenFirstAskedFromManyThreads) {
    std::vector<std::thread> threads;
    // Sized before the threads start, and each thread writes only its own slot, so the vector
    // needs no lock. The slots are read after the joins.
    std::vector<CountedRegistry*> seen(8, nullptr);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = CountedRegistry::Instance(); });
    for (auto& t : threads) t.join();

    ASSERT_NE(CountedRegistry::Instance(), nullptr);
    // Eight calls from the threads and the one above share a single construction.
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
    // Init is a hook that Instance leaves alone, so a class that needs it has to be initialised by
    // its caller.
    EXPECT_EQ(ledger->inits, 0);
}

// Two runs in one process, as two tests are: what the first leaves behind, the second must not
// meet. Each run is an engine of its own.
void InARun(const std::function<void()>& body) {
    // Lives until the function returns, so the body and the resetting of the root both happen
    // while it exists. Its destruction ends the run and with it the state that the tests below
    // expect to be gone.
    engine::Engine engine;
    RegisterComponents();
    engine::Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/game");
    body();
    // A failing ASSERT inside the body returns from the body alone, so the root is still set back
    // for the tests that follow.
    engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
}

class Tally : public NoramlInstanceExample<Tally> {
public:
    Tally() { ++made; }
    ~Tally() override { ++freed; }
    int value = 0;
    // Static, so the counts outlive the instances they count, while value belongs to one instance
    // and tells whether it is new.
    static inline int made = 0;
    static inline int freed = 0;
};

TEST(RunResetTest, APlainSingletonIsFreedWithItsRunAndTheNextRunMakesItsOwn) {
    InARun([] {
        Tally::Instance()->value = 7;
        EXPECT_EQ(Tally::Instance()->value, 7);  // never replaced within the run
    });
    EXPECT_EQ(Tally::freed, 1);
    InARun([] {
        EXPECT_EQ(Tally::Instance()->value, 0);
        // A surviving instance would leave made at 1 and value at 7.
        EXPECT_EQ(Tally::made, 2);
    });
    EXPECT_EQ(Tally::freed, 2);
}

TEST(RunResetTest, ASceneSingletonKeepsNothingOfTheLastRun) {
    // A weak pointer observes the life without prolonging it, so expired() is true only when no
    // owner is left.
    std::weak_ptr<engine::Life> first;
    InARun([&first] {
        auto* keeper = engine::CreateGameObject("keeper")->AddComponent<Keeper>();
        ASSERT_EQ(Keeper::Instance().get(), keeper);
        first = keeper->life();
    });
    // Nothing holds the old object's life any more, not even the singleton's handle.
    EXPECT_TRUE(first.expired());
    InARun([] {
        // Asked before this run has a Keeper, so an answer could only be left over from the last
        // run.
        EXPECT_FALSE(Keeper::Instance());
        auto* next = engine::CreateGameObject("next")->AddComponent<Keeper>();
        EXPECT_EQ(Keeper::Instance().get(), next);
    });
}

/// One piece of whole-run state: what a run leaves in it, and whether the next run finds it
/// as new.
struct Piece {
    const char* name;
    std::function<void()> leave;
    std::function<bool()> fresh;
};

TEST(RunResetTest, TheGamesWholeRunStateStartsEmptyInTheNextRun) {
    std::vector<std::string> heard;
    // Makes a listener that accepts whatever arguments an event passes and writes its name into
    // heard. An event is fresh if firing it in the second run adds no name. The listeners hold
    // heard by reference, which works because it is declared outside both runs.
    auto note = [&heard](const char* name) {
        return [&heard, name](auto&&...) { heard.push_back(name); };
    };
    auto unheard = [&heard](const char* name) {
        return std::find(heard.begin(), heard.end(), name) == heard.end();
    };
    const Piece pieces[] = {
        {"boost charges", [] { DataManager::Instance()->setColorLamb(3); },
         [] { return DataManager::Instance()->ColorLamb() == 0; }},
        {"the power handed out", [] { PowerManager::Instance()->powerups = Powerups::FIRE; },
         [] { return PowerManager::Instance()->powerups == Powerups::NONE; }},
        {"the aim boost", [] { BoostManager::Instance()->excuteBoost(BoostType::AimBoost); },
         [] { return !BoostManager::Instance()->AimBoost(); }},
        {"the level's target",
         [] {
             MapManager::Instance()->targetManager =
                 std::make_shared<TargetManager>(TargetType::TOP);
         },
         [] { return !MapManager::Instance()->targetManager; }},
        {"missing panel templates",
         [] { UIPanelManager::Instance()->missingTemplates.insert("Prefabs/UI/UIPanelNone"); },
         [] { return UIPanelManager::Instance()->missingTemplates.empty(); }},
        {"object pools",
         [] { EXPECT_TRUE(PoolManager::Instance()->getGameObject("Objects/probe")); },
         [] { return PoolManager::objPool.empty(); }},
        {"the game state",
         [] {
             engine::CreateGameObject("state")->AddComponent<GameEvent>()->setGameStatus(
                 GameState::GamePause);
         },
         [] {
             auto* state = engine::CreateGameObject("state")->AddComponent<GameEvent>();
             // A new component reports Loading; GamePause here would mean that the status had
             // outlived its object and its run.
             return state->GameStatus() == GameState::Loading;
         }},
        {"OnStatus", [&] { GameEvent::OnStatus += note("OnStatus"); },
         [&] {
             GameEvent::OnStatus.Invoke(GameState::GamePause);
             return unheard("OnStatus");
         }},
        {"onTargetChanged", [&] { TargetManager::onTargetChanged += note("onTargetChanged"); },
         [&] {
             TargetManager::onTargetChanged.Invoke();
             return unheard("onTargetChanged");
         }},
        {"OnThrew", [&] { GameController::OnThrew += note("OnThrew"); },
         [&] {
             GameController::OnThrew.Invoke();
             return unheard("OnThrew");
         }},
        {"LandedOnRotatingBoard",
         [&] { BallBase::LandedOnRotatingBoard += note("LandedOnRotatingBoard"); },
         [&] {
             // Empty arguments will do, since the listener from note ignores them.
             BallBase::LandedOnRotatingBoard.Invoke({}, {});
             return unheard("LandedOnRotatingBoard");
         }},
        {"ArrivedInCatapult", [&] { BallBase::ArrivedInCatapult += note("ArrivedInCatapult"); },
         [] { return BallBase::ArrivedInCatapult.empty(); }},
        {"PowerGivenToCurrentBall",
         [&] { PowerGivenToCurrentBall += note("PowerGivenToCurrentBall"); },
         [&] {
             PowerGivenToCurrentBall.Invoke(Powerups::FIRE);
             return unheard("PowerGivenToCurrentBall");
         }},
        {"UISoundRequested", [&] { UISoundRequested += note("UISoundRequested"); },
         [&] {
             UISoundRequested.Invoke("sound/coins");
             return unheard("UISoundRequested");
         }},
    };
    // All pieces are changed within one run, so they are dirty together when its engine ends.
    InARun([&] {
        for (const Piece& piece : pieces) piece.leave();
    });
    // Events may already have been heard during the first run. Clearing here means that a name
    // found later comes from a listener that outlived its run.
    heard.clear();
    InARun([&] {
        // EXPECT lets the loop go on after a failure, so one stale piece does not hide the others,
        // and the name tells which it was.
        for (const Piece& piece : pieces) EXPECT_TRUE(piece.fresh()) << piece.name;
    });
}

TEST(CollectionExtensionsTest, CloneIsANewListWithTheSameElementsInOrder) {
    std::vector<std::string> original{"bear", "bird", "cat"};
    std::vector<std::string> copy = CollectionExtensions::Clone(original);
    EXPECT_EQ(copy, original);
    // The copy is both lengthened and altered in place; storage shared with the original would
    // show owl at its front.
    copy.push_back("deer");
    copy[0] = "owl";
    EXPECT_EQ(original, (std::vector<std::string>{"bear", "bird", "cat"}));
    EXPECT_TRUE(CollectionExtensions::Clone(std::vector<int>{}).empty());
}

}  // namespace
}  // namespace game
