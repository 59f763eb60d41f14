// A stored current level that no longer exists: play starts at the nearest one that does.

#include <gtest/gtest.h>

#include <string>

#include "game/flow/data_manager.h"
#include "game/levels/level_count.h"
#include "tests/game/game_fixture.h"
#include "tests/support/disk_store.h"

namespace game {
namespace {

using engine::LogLevel;

// The shipped content, whose levels are 1 to LevelCount(), on a real store file.
class StoredLevelTest : public testing::GameFixture {
protected:
    // Runs after the base fixture is set up, and before the test body first asks for the levels or
    // the DataManager.
    StoredLevelTest() { engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR); }
    testing_support::DiskStore disk;
};

TEST_F(StoredLevelTest, ALevelThatNoLongerExistsMovesToTheNearestOneAndNothingElseIsLost) {
    const int last = LevelCount();
    // With more than two levels, level 2 is neither the first nor the last, so its case shows a
    // level in the middle being left alone.
    ASSERT_GT(last, 2);
    struct Case {
        int stored;
        int expected;
    };
    const Case cases[] = {
        {last + 1, last}, {1000, last}, {0, 1}, {-3, 1}, {1, 1}, {last, last}, {2, 2},
    };
    DataManager& data = *DataManager::Instance();
    // Too high goes to the last level and too low to level 1: 1000 becomes last, -3 becomes 1. The
    // levels 1, 2 and last are valid and must not be touched or logged.
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        logs.Clear();
        // The setter takes the level as it is; the range is checked in Init. That is how a level
        // outside the range gets into the store here.
        data.setCurrentLevel(c.stored);
        data.setGems(77);
        data.setLifes(3);
        data.setLevelStars(2, 3);
        data.setLevelScore(2, 450);
        disk.Reopen();  // the next run
        // Init has to come after the reopening, since it reads the level from the store and
        // corrects it there.
        data.Init();

        EXPECT_EQ(data.currentLevel(), c.expected);
        const bool moved = c.stored != c.expected;
        EXPECT_EQ(Count(LogLevel::Error, "the stored level " + std::to_string(c.stored) +
                                             " does not exist (the levels are 1 to " +
                                             std::to_string(last) + "); play starts at level " +
                                             std::to_string(c.expected)),
                  moved ? 1 : 0);
        // Counts lines of every level, so a valid level must start in silence and a moved one may
        // log nothing beyond the error above.
        EXPECT_EQ(logs.lines().size(), moved ? 1u : 0u);
        EXPECT_EQ(data.gems(), 77);
        EXPECT_EQ(data.lifes(), 3);
        EXPECT_EQ(data.getLevelStars(2), 3);
        EXPECT_EQ(data.getLevelScore(2), 450);

        // Kept: the run after that starts there without a word.
        logs.Clear();
        // The level is not set again, so the right value can only come from the file: the
        // correction was written back, not just used for one run.
        disk.Reopen();
        data.Init();
        EXPECT_EQ(data.currentLevel(), c.expected);
        EXPECT_TRUE(logs.lines().empty());
    }
}

TEST_F(StoredLevelTest, ContentWithoutLevelsLeavesTheStoredLevelAlone) {
    engine::Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/game/flow");
    // With no levels there is no nearest one. Moving 42 into an empty range would lose the
    // player's place, so Init leaves it and logs nothing.
    ASSERT_EQ(LevelCount(), 0);
    DataManager& data = *DataManager::Instance();
    data.setCurrentLevel(42);
    data.Init();
    EXPECT_EQ(data.currentLevel(), 42);
    EXPECT_TRUE(logs.lines().empty());
}

}  // namespace
}  // namespace game
