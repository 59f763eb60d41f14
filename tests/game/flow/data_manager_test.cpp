/*
 * Checks that score, stars, lives, gems and boost counters are changed, stored and announced as
 * the game's screens expect. A call on the data manager writes its value, lasting ones into the
 * engine's settings, and may then run the registered refresh callbacks. The fixture's callback
 * copies the values at that very moment, so a test can compare what a listener saw with what is
 * held afterwards. Star thresholds come from the current map data and must be set before score is
 * added. Tests that count notifications clear the counters after their own setup.
 */
#include "game/flow/data_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/ui_sound_request.h"
#include "game/levels/map_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/support/disk_store.h"

namespace game {
namespace {

/// The data store on a real SQLite file in this test's own folder, with a refresh callback that
/// counts notifications and notes what the store holds at each one.
class DataManagerTest : public testing::GameFixture {
protected:
    // `Init` runs before the callbacks are registered, so nothing it might announce is counted.
    // The thresholds are needed as soon as a test calls `AddScore`.
    DataManagerTest() {
        data = DataManager::Instance();
        data->Init();
        SetThresholds(100, 200, 300);

        // The copy is taken inside the callback because reading afterwards could not tell whether
        // the write came before or after the notification.
        refresh = data->RegisterUIUpData([this] {
            ++notified;
            seen.push_back(Seen{data->Score(), data->levelStars, data->lifes(), data->gems()});
        });
        sound = UISoundRequested.Subscribe([this](std::string clip) { sounds.push_back(clip); });
    }

    /// Closes the store and opens its file again, as a new run of the game would.
    void Reopen() { ASSERT_FALSE(disk.Reopen().inMemory()); }

    /// The current level's star thresholds.
    static void SetThresholds(int one, int two, int three) {
        // Puts in a whole new map record, so a test may change the thresholds halfway through and
        // the next `AddScore` works with the new ones.
        auto level = std::make_shared<MapData>();
        level->star_1_number = one;
        level->star_2_number = two;
        level->star_3_number = three;
        MapManager::Instance()->mapData = level;
    }

    // Forgets what was heard so far but leaves the stored values, the score and the stars alone.
    // Call it after the setup and before the call under test.
    void ResetCounts() {
        notified = 0;
        seen.clear();
        sounds.clear();
    }

    struct Seen {
        int score, stars, lifes, gems;
    };

    testing_support::DiskStore disk;
    DataManager* data = nullptr;
    // The handles are members because a callback lives only as long as its handle: a local one
    // would be removed at the end of the constructor.
    engine::Subscription refresh;
    engine::Subscription sound;
    int notified = 0;
    std::vector<Seen> seen;
    std::vector<std::string> sounds;
};

/// The store as the game meets it when a scene is opened directly, without the start scene
/// whose game manager calls `Init`.
class DataManagerBeforeInitTest : public testing::GameFixture {
protected:
    testing_support::DiskStore disk;
};

TEST_F(DataManagerBeforeInitTest, ValuesAreReadAndWrittenThroughTheStoreBeforeInit) {
    // The value goes straight into the settings before the manager is first asked for, so reading
    // 7 shows that no `Init` is needed to reach the store.
    engine.settings().SetInt(PlayerData::kGemsKey, 7);
    DataManager& data = *DataManager::Instance();
    EXPECT_EQ(data.gems(), 7);
    EXPECT_EQ(data.lifes(), PlayerData::kDefaultLifes);
    EXPECT_EQ(data.currentLevel(), PlayerData::kDefaultOpenLevel);
    data.AddGems(3);
    // With nothing stored, the default of 5 lives is the starting point, so spending one writes 4.
    // The gems go from 7 to 10 in the same way.
    data.SpendLife(1);
    data.setLevelScore(2, 40);
    EXPECT_EQ(engine.settings().GetInt(PlayerData::kGemsKey), 10);
    EXPECT_EQ(engine.settings().GetInt(PlayerData::kLifesKey), 4);

    data.Init();  // loads the same record: nothing written before is lost
    EXPECT_EQ(data.gems(), 10);
    EXPECT_EQ(data.lifes(), 4);
    EXPECT_EQ(data.getLevelScore(2), 40);
}

TEST_F(DataManagerTest, AFreshStoreReadsFiveLivesAndTwentyGems) {
    EXPECT_EQ(data->lifes(), 5);
    EXPECT_EQ(data->GetLife(), 5);
    EXPECT_EQ(data->gems(), 20);
    EXPECT_TRUE(data->sound());
    EXPECT_TRUE(data->music());
    EXPECT_EQ(data->currentLevel(), 1);
    EXPECT_EQ(data->getLevelScore(1), 0);
    EXPECT_EQ(data->getLevelStars(1), 0);
    // The fallback of 0 lets this pass whether the key is missing or holds 0; both mean that no
    // win is waiting.
    EXPECT_EQ(engine.settings().GetInt(PlayerData::kWonKey, 0), 0);
    EXPECT_EQ(data->TotalTimeForRestLifeMin(), 15.0f);
}

TEST_F(DataManagerTest, ForwardedValuesAreStoredWithoutNotifying) {
    data->setLifes(2);
    data->setGems(99);
    data->setSound(false);
    data->setMusic(false);
    data->setCurrentLevel(8);
    data->setRestLifeTimer(120.0f);
    data->setDateOfExit("2026-12-23 10:15:00");
    data->setLevelScore(8, 3100);
    data->setLevelStars(8, 2);
    // A plain member, so assigning it tells nobody. Screens that show the stars need some other
    // call to refresh them.
    data->levelStars = 3;

    EXPECT_EQ(notified, 0);
    // The keys are spelled out here instead of using the `PlayerData` constants, so renaming a
    // key, which would orphan existing saves, fails this test.
    auto& store = engine.settings();
    EXPECT_EQ(store.GetInt("Lifes"), 2);
    EXPECT_EQ(store.GetInt("Gems"), 99);
    // The fallback of -1 tells a stored "off" (0) from a key that was never written.
    EXPECT_EQ(store.GetInt("sound", -1), 0);
    EXPECT_EQ(store.GetInt("music", -1), 0);
    EXPECT_EQ(store.GetInt("OpenLevel"), 8);
    EXPECT_EQ(store.GetFloat("RestLifeTimer"), 120.0f);
    EXPECT_EQ(store.GetString("DateOfExit"), "2026-12-23 10:15:00");
    // The two keys of a level are built differently: the score key starts with the bare number,
    // the star key pads it to three digits, so level 8 gives "8score" and "Level.008.StarsCount".
    EXPECT_EQ(store.GetInt("8score"), 3100);
    EXPECT_EQ(store.GetInt("Level.008.StarsCount"), 2);
}

TEST_F(DataManagerTest, GemsAreAddedAndSpentWithOneNotificationAfterTheWrite) {
    data->AddGems(15);
    EXPECT_EQ(data->gems(), 35);
    // Asserted rather than expected, since indexing an empty `seen` on the next line would be
    // undefined. The 35 noted there is 20 + 15, so the write came first.
    ASSERT_EQ(notified, 1);
    EXPECT_EQ(seen[0].gems, 35);
    EXPECT_TRUE(sounds.empty());

    ResetCounts();
    data->SpendGems(10);
    EXPECT_EQ(data->gems(), 25);
    ASSERT_EQ(notified, 1);
    EXPECT_EQ(seen[0].gems, 25);
    // Spending asks for the coin sound, whereas adding gems left the list empty above.
    EXPECT_EQ(sounds, std::vector<std::string>{"sound/coins"});
}

// `SpendGems` does not compare the price with the balance: 20 - 30 is stored as -10 and announced
// like any other change. Callers must check the balance beforehand.
TEST_F(DataManagerTest, SpendingMoreGemsThanHeldIsTheCallersCheck) {
    data->SpendGems(30);
    EXPECT_EQ(engine.settings().GetInt("Gems"), -10);
    EXPECT_EQ(notified, 1);
}

TEST_F(DataManagerTest, RestoreLifesFillsUpToTheCap) {
    data->setLifes(1);
    data->RestoreLifes();
    EXPECT_EQ(engine.settings().GetInt("Lifes"), 5);
    ASSERT_EQ(notified, 1);
    EXPECT_EQ(seen[0].lifes, 5);

    // The target is the cap at the time of the call and not a fixed five, so raising it to 7 fills
    // up to 7.
    data->CapOfLife = 7;
    data->RestoreLifes();
    EXPECT_EQ(data->lifes(), 7);
}

TEST_F(DataManagerTest, AddLifeStopsAtTheCap) {
    struct Case {
        int cap, lifes, count, stored;
    };
    // The stored value is the smaller of the cap and lives plus count: 4 + 3 = 7 becomes 5 under a
    // cap of 5 but stays 7 under a cap of 8.
    const Case cases[] = {
        {5, 4, 3, 5}, {5, 1, 2, 3}, {5, 0, 5, 5},
        {5, 5, 0, 5}, {5, 7, 0, 5},  // more than the cap is brought down to it
        {8, 4, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lifes << " + " << c.count << " cap " << c.cap);
        data->CapOfLife = c.cap;
        data->setLifes(c.lifes);
        ResetCounts();
        data->AddLife(c.count);
        EXPECT_EQ(engine.settings().GetInt("Lifes"), c.stored);
        ASSERT_EQ(notified, 1);
        EXPECT_EQ(seen[0].lifes, c.stored);
    }
}

TEST_F(DataManagerTest, SpendLifeTakesLivesOnlyWhileSomeAreLeftAndAlwaysLogs) {
    struct Case {
        int lifes, count, stored;
        const char* log;
    };
    // Lives are taken while the count is above zero. At 0 or -2 nothing is subtracted, yet the
    // refresh and the log line still come. The number in the text is the one left after the call,
    // so 3 - 1 logs 2.
    const Case cases[] = {
        {3, 1, 2, "剩余体力值为：2"},
        {1, 1, 0, "剩余体力值为：0"},
        {0, 1, 0, "剩余体力值为：0"},
        {-2, 1, -2, "剩余体力值为：-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifes);
        data->setLifes(c.lifes);
        ResetCounts();
        logs.Clear();
        data->SpendLife(c.count);
        EXPECT_EQ(engine.settings().GetInt("Lifes"), c.stored);
        EXPECT_EQ(notified, 1);
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_EQ(logs.lines()[0].level, engine::LogLevel::Info);
        EXPECT_EQ(logs.lines()[0].text, c.log);
    }
}

TEST_F(DataManagerTest, AddScoreRaisesTheStarsOfTheThresholdsReached) {
    struct Case {
        const char* name;
        int startStars;
        std::vector<int> additions;
        int score, stars;
    };
    // A threshold counts as reached when the score equals it: 99 gives no star, 100 gives one. One
    // call can pass several thresholds, and stars only go up: 250 earns two, and taking off 200
    // leaves a score of 50 with both stars kept.
    const Case cases[] = {
        {"below one star", 0, {99}, 99, 0},
        {"exactly one star", 0, {100}, 100, 1},
        {"past two at once", 0, {250}, 250, 2},
        {"a little more stays two", 0, {250, 10}, 260, 2},
        {"then three", 0, {250, 10, 100}, 360, 3},
        {"none to three in one call", 0, {300}, 300, 3},
        {"step by step", 0, {100, 100, 100}, 300, 3},
        {"never lowered", 3, {10}, 10, 3},
        {"kept above the score", 2, {150}, 150, 2},
        {"a negative score takes nothing back", 2, {250, -200}, 50, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `InitLevelData` zeroes the stars and sends a notification itself, so the starting stars
        // are set after it and the counters cleared last.
        data->InitLevelData();
        data->levelStars = c.startStars;
        ResetCounts();
        for (int n : c.additions) data->AddScore(n);
        EXPECT_EQ(data->Score(), c.score);
        EXPECT_EQ(data->levelStars, c.stars);
        EXPECT_EQ(notified, static_cast<int>(c.additions.size()));
    }
}

TEST_F(DataManagerTest, TheThresholdsAreThoseOfTheCurrentLevel) {
    SetThresholds(1000, 2000, 3000);
    data->AddScore(1500);
    EXPECT_EQ(data->levelStars, 1);
    // The score carries over while the thresholds change: 1500 + 1 = 1501 is far past 30, so a
    // single point lifts the stars from one to three.
    SetThresholds(10, 20, 30);
    data->AddScore(1);
    EXPECT_EQ(data->levelStars, 3);
}

// `AddScore` notifies between writing the score and raising the stars. A listener that draws stars
// from this refresh is one step behind: it sees 250 points with 0 stars, and the two stars are
// there only after the call returns.
TEST_F(DataManagerTest, TheRefreshOfAnAddedScoreStillSeesThePreviousStars) {
    data->AddScore(250);
    ASSERT_EQ(notified, 1);
    EXPECT_EQ(seen[0].score, 250);
    EXPECT_EQ(seen[0].stars, 0);
    EXPECT_EQ(data->levelStars, 2);
}

// Clearing the score sends the one notification, and the stars are cleared silently after it. The
// listener therefore sees 0 points beside the old 2 stars.
TEST_F(DataManagerTest, InitLevelDataClearsScoreThenStars) {
    data->AddScore(250);
    ResetCounts();
    data->InitLevelData();
    EXPECT_EQ(data->Score(), 0);
    EXPECT_EQ(data->levelStars, 0);
    ASSERT_EQ(notified, 1);
    EXPECT_EQ(seen[0].score, 0);
    EXPECT_EQ(seen[0].stars, 2);
}

/// One of the four boost counters, by its accessors.
struct Counter {
    const char* name;
    // Pointers to members let the same test body run on each counter through `std::invoke`, with
    // the manager's pointer as the object.
    int (DataManager::*get)() const;
    void (DataManager::*set)(int);
    bool (DataManager::*cutdown)();
};
const Counter counters[] = {
    {"ColorLamb", &DataManager::ColorLamb, &DataManager::setColorLamb,
     &DataManager::cutdownColorLamb},
    {"ExtraLamb", &DataManager::ExtraLamb, &DataManager::setExtraLamb,
     &DataManager::cutdownExtraLamb},
    {"AnimLamb", &DataManager::AnimLamb, &DataManager::setAnimLamb, &DataManager::cutdownAnimLamb},
    {"DartLamb", &DataManager::DartLamb, &DataManager::setDartLamb, &DataManager::cutdownDartLamb},
};

TEST_F(DataManagerTest, WritingScoreOrABoostCounterNotifiesOnce) {
    data->setScore(42);
    EXPECT_EQ(data->Score(), 42);
    EXPECT_EQ(notified, 1);
    for (const Counter& c : counters) {
        SCOPED_TRACE(c.name);
        ResetCounts();
        std::invoke(c.set, data, 4);
        EXPECT_EQ(std::invoke(c.get, data), 4);
        EXPECT_EQ(notified, 1);
    }
}

TEST_F(DataManagerTest, UsingABoostChargeTellsWhetherChargesRemain) {
    struct Use {
        bool result;
        int after, notifications;
    };
    struct Case {
        int start;
        std::vector<Use> uses;
    };
    // The result says whether a charge is left after this use, not whether this use was allowed:
    // the last charge, 1 to 0, already returns false. Ending at zero notifies twice instead of
    // once, and starting from 0 or -4 also ends at 0 with two notifications.
    const Case cases[] = {
        {3, {{true, 2, 1}, {true, 1, 1}, {false, 0, 2}}},
        {1, {{false, 0, 2}}},
        {0, {{false, 0, 2}, {false, 0, 2}}},
        {-4, {{false, 0, 2}}},
    };
    for (const Counter& counter : counters) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << counter.name << " from " << c.start);
            std::invoke(counter.set, data, c.start);
            for (const Use& use : c.uses) {
                ResetCounts();
                EXPECT_EQ(std::invoke(counter.cutdown, data), use.result);
                EXPECT_EQ(std::invoke(counter.get, data), use.after);
                EXPECT_EQ(notified, use.notifications);
            }
        }
    }
}

// Using one charge of a single counter must leave the other three at 2, which would fail if two
// accessors shared a field.
TEST_F(DataManagerTest, EachBoostCounterIsItsOwn) {
    for (const Counter& c : counters) std::invoke(c.set, data, 2);
    EXPECT_TRUE(data->cutdownAnimLamb());
    EXPECT_EQ(data->AnimLamb(), 1);
    EXPECT_EQ(data->ColorLamb(), 2);
    EXPECT_EQ(data->ExtraLamb(), 2);
    EXPECT_EQ(data->DartLamb(), 2);
}

TEST_F(DataManagerTest, CallbacksRunInOrderOfRegistrationUntilRemoved) {
    std::vector<std::string> calls;
    engine::Subscription a = data->RegisterUIUpData([&] { calls.push_back("a"); });
    engine::Subscription b = data->RegisterUIUpData([&] { calls.push_back("b"); });
    {
        // The handle dies at the closing brace, which removes the callback, so "c" is missing from
        // the calls below.
        engine::Subscription dropped = data->RegisterUIUpData([&] { calls.push_back("c"); });
    }

    data->setScore(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    data->ReMoveUIUpData(a);
    data->ReMoveUIUpData(a);  // twice: nothing more happens
    // A handle that was never registered anywhere; removing it must leave "b" in the list.
    engine::Subscription never;
    data->ReMoveUIUpData(never);
    data->ReMoveUIUpData(sound);  // another list's: it keeps hearing its own
    data->setScore(2);
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    EXPECT_TRUE(sound);

    calls.clear();
    data->ReMoveUIUpData(b);
    data->AddScore(5);
    EXPECT_TRUE(calls.empty());
    // The three are `setScore(1)`, `setScore(2)` and `AddScore(5)`. The gems are spent after this
    // line, so their notification is not part of the count.
    EXPECT_EQ(notified, 3);  // the fixture's own refresh stayed registered throughout
    data->SpendGems(1);
    EXPECT_EQ(sounds, std::vector<std::string>{"sound/coins"});
}

// Score, gems and lives share one callback list, so a single removal silences all three while the
// values still change.
TEST_F(DataManagerTest, AfterRemovingTheRefreshScoreChangesNoLongerReachIt) {
    data->ReMoveUIUpData(refresh);
    data->AddScore(50);
    data->AddGems(1);
    data->SpendLife(1);
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(data->Score(), 50);
}

TEST_F(DataManagerTest, StoredValuesSurviveReopeningTheStore) {
    data->AddGems(5);
    data->SpendLife(1);
    data->setCurrentLevel(3);
    data->setLevelScore(3, 777);
    data->setLevelStars(3, 2);
    data->setRestLifeTimer(300.0f);

    // The manager object stays the same and only the file is reopened, so the values below must
    // come from disk: 20 + 5 gems and 5 - 1 lives.
    Reopen();
    EXPECT_EQ(data->gems(), 25);
    EXPECT_EQ(data->lifes(), 4);
    EXPECT_EQ(data->currentLevel(), 3);
    EXPECT_EQ(data->getLevelScore(3), 777);
    EXPECT_EQ(data->getLevelStars(3), 2);
    EXPECT_EQ(data->RestLifeTimer(), 300.0f);

    // Nothing is kept aside from the store: another store is another record.
    engine.SetSettings(engine::Settings::OpenInMemory());
    // No `Init` follows the swap, yet the defaults are back at once, because each read goes to
    // whichever settings the engine holds now.
    EXPECT_EQ(data->gems(), 20);
    EXPECT_EQ(data->getLevelScore(3), 0);
}

}  // namespace
}  // namespace game
