/*
 * Pins down how the player's record maps onto the settings store: setters write named keys,
 * getters read them back, and a missing key gives a default. Tests work from both sides, writing
 * through PlayerData and reading the raw key, or writing the raw key and reading through
 * PlayerData. The fixture has the store on disk before a test body runs, so a test can close and
 * reopen it and read the record through a second PlayerData, as the next run would. Key names,
 * value kinds and defaults are therefore part of the saved format, and changing one breaks
 * existing records.
 */
#include "game/flow/player_data.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/game_fixture.h"
#include "tests/support/disk_store.h"

namespace game {
namespace {

/// A headless engine whose settings store is a real SQLite file in a folder of this test's own.
class PlayerDataTest : public testing::GameFixture {
protected:
    // The members are built before this body runs, so the check sees the store that the disk
    // member put in place. It is an EXPECT because GoogleTest's fatal ASSERT macros cannot be used
    // in a constructor.
    PlayerDataTest() { EXPECT_FALSE(store().inMemory()); }

    /// Closes the store and opens its file again, as a new run of the game would.
    void Reopen() { ASSERT_FALSE(disk.Reopen().inMemory()); }
    engine::Settings& store() { return engine.settings(); }

    // Declared before data, so it is built first and destroyed last; the file store is there for
    // as long as the PlayerData object is.
    testing_support::DiskStore disk;
    PlayerData data;
};

TEST_F(PlayerDataTest, AFreshStoreReadsTheDefaults) {
    EXPECT_EQ(data.lifes(), 5);
    EXPECT_EQ(data.gems(), 20);
    EXPECT_TRUE(data.sound());
    EXPECT_TRUE(data.music());
    EXPECT_EQ(data.currentLevel(), 1);
    EXPECT_EQ(data.RestLifeTimer(), 0.0f);
    EXPECT_EQ(data.DateOfExit(), "");
    EXPECT_EQ(data.getLevelScore(1), 0);
    // Level 1 has no stored score or stars here, and a level without a record reads as zero for
    // both.
    EXPECT_EQ(data.getLevelStars(1), 0);
    // Reading a default does not write it.
    EXPECT_FALSE(store().HasKey("Lifes"));
    EXPECT_FALSE(store().HasKey("Gems"));
}

TEST_F(PlayerDataTest, TheLivesPeriodIsFifteenMinutesOfSixtySeconds) {
    EXPECT_EQ(data.TotalTimeForRestLifeHours(), 0.0f);
    EXPECT_EQ(data.TotalTimeForRestLifeMin(), 15.0f);
    EXPECT_EQ(data.TotalTimeForRestLifeSec(), 60.0f);
}

TEST_F(PlayerDataTest, TheVolumesStartFullAndAreStoredAsNumbersUnderTheirKeys) {
    EXPECT_EQ(data.musicVolume(), 1.0f);
    EXPECT_EQ(data.soundVolume(), 1.0f);
    EXPECT_FALSE(store().HasKey("musicVolume"));

    // 0.25 has an exact binary form, so the stored float can be compared with EXPECT_EQ instead of
    // a tolerance.
    data.setMusicVolume(0.25f);
    data.setSoundVolume(0);
    // The fallback of -1 differs from the values written, so a missing or misspelt key fails the
    // check instead of looking like a stored 0.
    EXPECT_EQ(store().GetFloat("musicVolume", -1), 0.25f);
    EXPECT_EQ(store().GetFloat("soundVolume", -1), 0.0f);
    // A volume is not a switch: the switches keep their own values.
    EXPECT_TRUE(data.music());
    EXPECT_TRUE(data.sound());
}

TEST_F(PlayerDataTest, EachValueIsWrittenUnderItsKeyWithItsKind) {
    data.setLifes(3);
    data.setGems(140);
    data.setSound(false);
    data.setMusic(false);
    // The current level is kept under "OpenLevel", a key that does not follow the method's name.
    data.setCurrentLevel(27);
    data.setRestLifeTimer(512.5f);
    data.setDateOfExit("2026-12-23 10:15:00");

    EXPECT_EQ(store().GetInt("Lifes", -1), 3);
    EXPECT_EQ(store().GetInt("Gems", -1), 140);
    // Switches are stored as the integers 0 and 1, not as a kind of their own.
    EXPECT_EQ(store().GetInt("sound", -1), 0);
    EXPECT_EQ(store().GetInt("music", -1), 0);
    EXPECT_EQ(store().GetInt("OpenLevel", -1), 27);
    EXPECT_EQ(store().GetFloat("RestLifeTimer", -1), 512.5f);
    EXPECT_EQ(store().GetString("DateOfExit", "none"), "2026-12-23 10:15:00");

    data.setSound(true);
    data.setMusic(true);
    EXPECT_EQ(store().GetInt("sound", -1), 1);
    EXPECT_EQ(store().GetInt("music", -1), 1);
}

TEST_F(PlayerDataTest, EveryReadSeesTheStoreAsItIsNow) {
    // These writes go around data, which already exists. A PlayerData that read the store once and
    // kept the values would fail the reads below.
    store().SetInt("Lifes", 2);
    store().SetInt("Gems", 7);
    store().SetInt("OpenLevel", 9);
    store().SetFloat("RestLifeTimer", 33.0f);
    store().SetString("DateOfExit", "then");
    EXPECT_EQ(data.lifes(), 2);
    EXPECT_EQ(data.gems(), 7);
    EXPECT_EQ(data.currentLevel(), 9);
    EXPECT_EQ(data.RestLifeTimer(), 33.0f);
    EXPECT_EQ(data.DateOfExit(), "then");

    // Another PlayerData reads the same record: there is one copy, the store.
    PlayerData other;
    other.setGems(8);
    EXPECT_EQ(data.gems(), 8);
}

TEST_F(PlayerDataTest, StoredValuesAreUsedUnchecked) {
    // Neither a negative count nor nine stars is clamped on reading, so code that needs a range
    // has to check it itself.
    store().SetInt("Lifes", -3);
    store().SetInt("Gems", -40);
    store().SetInt("Level.004.StarsCount", 9);
    EXPECT_EQ(data.lifes(), -3);
    EXPECT_EQ(data.gems(), -40);
    EXPECT_EQ(data.getLevelStars(4), 9);
}

TEST_F(PlayerDataTest, ASwitchIsOnOnlyWhenItsStoredValueIsOne) {
    struct Case {
        int stored;
        bool on;
    };
    // Only exactly 1 means on. The cases 2 and -1 would both read as on if the getter tested for
    // non-zero.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        store().SetInt("sound", c.stored);
        store().SetInt("music", c.stored);
        EXPECT_EQ(data.sound(), c.on);
        EXPECT_EQ(data.music(), c.on);
    }
    // A value of another kind reads as the default, which is on.
    store().SetString("sound", "0");
    // The text "0" is not converted to the number 0, which would have read as off.
    EXPECT_TRUE(data.sound());
}

TEST_F(PlayerDataTest, PerLevelKeys) {
    struct Case {
        int level;
        const char* scoreKey;
        const char* starsKey;
    };
    // The score key is the plain number before "score". The stars key pads the number to three
    // digits: 7 becomes 007, 1234 keeps its four digits, and -5 becomes -005 because the sign is
    // not counted in the width.
    const Case cases[] = {
        {1, "1score", "Level.001.StarsCount"},        {7, "7score", "Level.007.StarsCount"},
        {12, "12score", "Level.012.StarsCount"},      {100, "100score", "Level.100.StarsCount"},
        {1234, "1234score", "Level.1234.StarsCount"}, {0, "0score", "Level.000.StarsCount"},
        {-5, "-5score", "Level.-005.StarsCount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(PlayerData::LevelScoreKey(c.level), c.scoreKey);
        EXPECT_EQ(PlayerData::LevelStarsKey(c.level), c.starsKey);

        // The score differs per level, such as 1007 for level 7 and 995 for level -5, so two
        // levels sharing a score key would show up.
        data.setLevelScore(c.level, 1000 + c.level);
        data.setLevelStars(c.level, 2);
        EXPECT_EQ(store().GetInt(c.scoreKey, -1), 1000 + c.level);
        EXPECT_EQ(store().GetInt(c.starsKey, -1), 2);
        EXPECT_EQ(data.getLevelScore(c.level), 1000 + c.level);
        EXPECT_EQ(data.getLevelStars(c.level), 2);
    }
    // Levels do not share keys.
    EXPECT_EQ(data.getLevelStars(2), 0);
    // Level 2 was never written, although "12score" ends in what would be its key.
    EXPECT_EQ(data.getLevelScore(2), 0);
}

TEST_F(PlayerDataTest, TheRecordSurvivesClosingAndReopeningTheStore) {
    data.setLifes(1);
    data.setGems(3);
    data.setSound(false);
    data.setMusic(false);
    data.setCurrentLevel(14);
    data.setRestLifeTimer(61.25f);
    data.setDateOfExit("2026-12-23 10:15:00");
    data.setLevelScore(14, 4200);
    data.setLevelStars(14, 3);

    Reopen();

    // A new object after the reopening, so nothing held by the old one can help; what it reads
    // comes from the file.
    PlayerData next;
    EXPECT_EQ(next.lifes(), 1);
    EXPECT_EQ(next.gems(), 3);
    EXPECT_FALSE(next.sound());
    EXPECT_FALSE(next.music());
    EXPECT_EQ(next.currentLevel(), 14);
    EXPECT_EQ(next.RestLifeTimer(), 61.25f);
    EXPECT_EQ(next.DateOfExit(), "2026-12-23 10:15:00");
    EXPECT_EQ(next.getLevelScore(14), 4200);
    EXPECT_EQ(next.getLevelStars(14), 3);
}

}  // namespace
}  // namespace game
