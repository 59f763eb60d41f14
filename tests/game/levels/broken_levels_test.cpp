/*
 * Feeds deliberately faulty level files to the two readers of the level format and checks that
 * both report the same line and wording. One table drives both: CheckLevelText returns its faults
 * as a list, while MapManager logs an error and returns false. The tests also pin down what a
 * failed load leaves behind, which depends on whether text was parsed directly or a level was
 * loaded by number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level_check.h"
#include "game/levels/map_manager.h"
#include "tests/game/levels/levels_fixture.h"

namespace game {
namespace {

// One expected fault: a file name under broken/ without its extension, the line blamed and the
// exact message. The entry size_negative, 2 makes the checker say "broken/size_negative.txt:2:
// SIZE cannot be negative".
struct Broken {
    const char* file;
    int line;
    const char* what;
};

// One file per way a level file is refused; the fixture catalogue has 15 entries.
const Broken kBroken[] = {
    {"not_a_number", 4, "'x' is not a catalogue number"},
    {"number_overflow", 2, "'99999999999' is not a catalogue number"},
    {"number_below_zero", 4, "catalogue number -1 is not in the catalogue of 15 entries"},
    {"number_past_catalogue", 3, "catalogue number 15 is not in the catalogue of 15 entries"},
    {"size_too_few", 2, "SIZE needs 2 numbers, found 1"},
    {"size_negative", 2, "SIZE cannot be negative"},
    {"size_too_large", 2, "SIZE 5000/5000: at most 11 columns fit between the side walls"},
    {"limit_too_few", 2, "LIMIT needs 2 numbers, found 1"},
    {"limit_not_a_number", 2, "LIMIT: 'many' is not a whole number"},
    {"color_limit_not_a_number", 3, "COLOR LIMIT: 'four' is not a whole number"},
    {"color_limit_negative", 3, "COLOR LIMIT cannot be negative"},
    {"stars_too_few", 4, "STARS needs 3 numbers, found 2"},
    {"powerups_too_few", 3, "POWERUPS needs 4 numbers, found 3"},
    {"powerups_too_many", 3, "POWERUPS needs exactly 4 numbers, found 5"},
    {"target_too_few", 3, "TRAGET needs a type and a target text"},
    {"target_entry_incomplete", 2, "TRAGET: target entry '1' needs a number and a count"},
    {"target_entry_not_numbers", 2, "TRAGET: target entry '3,x' is not two whole numbers"},
    {"target_duplicate", 3, "TRAGET: target names catalogue number 3 twice"},
    {"row_before_size", 3, "a row of the grid comes before the SIZE line"},
    {"size_after_row", 4, "SIZE comes after a row of the grid"},
    {"row_past_grid", 4, "the row runs past the end of the 3x2 grid"},
    // Quoted with escapes, so a level cannot drive the terminal that shows the fault.
    {"control_characters", 3, "'\\x1b[2J\\x07\\xff' is not a catalogue number"},
    // The empty line 5 is dropped but still counted.
    {"too_many_rows", 6, "more rows than the 2 of SIZE"},
};

class BrokenLevelTest : public testing::LevelsFixture {};

TEST_F(BrokenLevelTest, TheCheckerNamesTheFileTheLineAndTheFault) {
    std::vector<ItemKind> catalogue;
    // An empty result means the catalogue loaded without faults. The checker needs it to tell
    // which catalogue numbers exist.
    ASSERT_TRUE(LoadItemCatalogue(catalogue).empty());
    for (const Broken& b : kBroken) {
        std::string file = std::string("broken/") + b.file + ".txt";
        auto faults = CheckLevelText(file, ReadFixture(file), catalogue);
        // Comparing the whole list also demands that each file yields exactly one fault, with no
        // follow-up errors after the first.
        EXPECT_EQ(faults,
                  (std::vector<std::string>{file + ":" + std::to_string(b.line) + ": " + b.what}));
    }
}

TEST_F(BrokenLevelTest, TheGameRefusesItWithOneErrorLineAndKeepsThePreviousTarget) {
    ASSERT_TRUE(PlaceCatalogue());
    MapManager manager;
    // A good level goes first, so that there is a target which the refused texts could wrongly
    // replace.
    ASSERT_TRUE(manager.LoadMapData(1));
    auto previousTarget = manager.targetManager;
    for (const Broken& b : kBroken) {
        // Starts the error count afresh for each file; otherwise the counts of 1 would hold for
        // the first file only.
        logs.Clear();
        EXPECT_FALSE(manager.processGameDataFromString(
            ReadFixture(std::string("broken/") + b.file + ".txt")))
            << b.file;
        EXPECT_EQ(ErrorCount(), 1) << b.file;
        // Together with the total above, this shows that the single error logged is the expected
        // one.
        EXPECT_EQ(Errors("level text: line " + std::to_string(b.line) + ": " + b.what), 1)
            << b.file;
        EXPECT_EQ(manager.targetManager, previousTarget) << b.file;
    }
}

// Unlike parsing a text directly, loading by number puts a new default record in place before the
// file is read. When the file fails, level 1's grid and colours are gone, and only its target
// survives.
TEST_F(BrokenLevelTest, ABrokenLevelFileLeavesTheFreshDefaultRecordCurrent) {
    ASSERT_TRUE(PlaceCatalogue());
    MapManager manager;
    ASSERT_TRUE(manager.LoadMapData(1));
    auto previousTarget = manager.targetManager;
    logs.Clear();
    EXPECT_FALSE(manager.LoadMapData(9));
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_EQ(Errors("level/9: line 8: catalogue number 99 is not in the catalogue of 15 entries"),
              1);
    // Nothing of level 9 is kept: no grid, default moves, no colours, the old target.
    EXPECT_TRUE(manager.map().empty());
    // 40 is the move limit of a record that no file has filled in.
    EXPECT_EQ(manager.LimitAmount(), 40);
    EXPECT_TRUE(manager.colorDict().empty());
    EXPECT_EQ(manager.targetManager, previousTarget);
}

}  // namespace
}  // namespace game
