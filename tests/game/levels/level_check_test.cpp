/*
 * Runs the level checker over fixture texts and temporary content folders and compares the
 * complete list of fault messages, so both the wording and the order of faults are pinned. Single
 * texts go through CheckLevelText with a catalogue loaded once per test, and whole folders go
 * through CheckLevels, which finds its own catalogue and levels. A fault reads as path, line and
 * message, joined by colons. The link tests build a content folder with a second folder beside it,
 * to show which symbolic links are followed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/levels/level_check.h"
#include "tests/game/levels/levels_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

// Relies on the base constructor having set the resource root, because the catalogue is loaded in
// this class's own constructor.
class LevelCheckTest : public testing::LevelsFixture {
protected:
    // Loading faults are kept instead of asserted here; the sound-levels test requires the list to
    // be empty.
    LevelCheckTest() { catalogueFaults = LoadItemCatalogue(catalogue); }

    // The relative name serves twice: it locates the fixture under the test root and becomes the
    // path in front of each fault, which is why expected messages begin with "faulty/..." and not
    // with a full path.
    std::vector<std::string> Check(const std::string& file) {
        return CheckLevelText(file, ReadFixture(file), catalogue);
    }

    std::vector<ItemKind> catalogue;
    std::vector<std::string> catalogueFaults;
};

// The catalogue is asserted first, since with a damaged one the faults of a level would say little
// about the level itself.
TEST_F(LevelCheckTest, SoundLevelsHaveNoFault) {
    ASSERT_TRUE(catalogueFaults.empty());
    for (const char* file :
         {"level/1.txt", "level/2.txt", "level/3.txt", "level/4.txt", "level/5.txt"})
        EXPECT_EQ(Check(file), std::vector<std::string>{}) << file;
}

TEST_F(LevelCheckTest, ContentFaultsOfLevelsThatRead) {
    struct Case {
        const char* file;
        std::vector<std::string> faults;  // "line: what"
    };
    const Case cases[] = {
        {"stars_not_rising", {"3: star thresholds 100/300/200 do not rise"}},
        {"no_stars", {"1: no STARS line"}},
        {"no_target", {"1: no TRAGET line"}},
        {"target_type_none",
         {"3: target type 0 is not TOP (1), ANIMAL (2), FISH (3) or ROUND (4)"}},
        {"limit_type_unknown", {"2: limit type 2 is neither MOVE (0) nor TIME (1)"}},
        {"no_rows", {"1: the level has no grid rows"}},
        {"animal_power_ball_number",
         {"3: target entry 9,3: the ANIMAL target counts catalogue number 9 (CAT Simple) under "
          "3 (CAT Simple)"}},
        {"animal_colour_absent", {"3: target entry 13,3: the level has no MOUSE balls to clear"}},
        {"target_number_zero", {"3: target entry 0,4 names no catalogue number; it is ignored"}},
        {"target_without_entries",
         {"3: the target has no entry, so the level is won at once",
          "3: target entry 0,4 names no catalogue number; it is ignored"}},
        {"target_count_zero", {"3: target entry 3,0 asks for no piece"}},
        {"target_number_past_catalogue",
         {"3: target entry 40,1: catalogue number 40 is not in the catalogue of 15 entries"}},
        {"top_empty_row0", {"4: a TOP level needs pieces in row 0"}},
        {"top_wrong_number",
         {"3: target entry 1,3: the TOP target counts catalogue number 1 (BEAR Simple) under "
          "6 (Unbreakable Top)"}},
        {"round_no_centre", {"3: a ROUND level needs a centre piece"}},
        {"fish_iced_ball_number",
         {"3: target entry 12,2: the FISH target counts catalogue number 12 (random Breakable) "
          "under 11 (breakable Breakable)"}},
        {"fallback_too_many_colours",
         {"2: COLOR LIMIT 6 on a level without ordinary balls; the fallback colours are at most "
          "5"}},
    };
    for (const Case& c : cases) {
        std::string file = std::string("faulty/") + c.file + ".txt";
        // Puts the path in front of each expected fault: "1: no STARS line" for no_stars becomes
        // "faulty/no_stars.txt:1: no STARS line".
        std::vector<std::string> expected;
        for (const std::string& f : c.faults) expected.push_back(file + ":" + f);
        EXPECT_EQ(Check(file), expected) << c.file;
    }
}

// The grid holds only number 5, an Unbreakable Cub, so the level has no ordinary ball and its
// colours come from the fallback. FROG and CAT are its fixed first two, which is why limit 2
// passes with this catalogue. From limit 3 on, a colour is drawn that could be DEER. The checker
// reports what may be drawn, so the result doesn't depend on a random draw.
TEST_F(LevelCheckTest, TheFallbackNeedsAnOrdinaryBallOfEachColourItMayDraw) {
    using C = ItemColor;
    using T = ItemTypes;
    // No DEER ball: a fallback of three or more colours may draw one.
    std::vector<ItemKind> noDeer{{},
                                 {nullptr, C::BEAR, T::Simple},
                                 {nullptr, C::BIRD, T::Simple},
                                 {nullptr, C::CAT, T::Simple},
                                 {nullptr, C::FROG, T::Simple},
                                 {nullptr, C::Unbreakable, T::Cub}};
    const std::string level = "SIZE 2/1\nCOLOR LIMIT %\nSTARS 1/2/3\nTRAGET 3/5,2\n5 5\n";
    // Works on a copy of the template, so each call still finds the percent sign to replace.
    auto withLimit = [&](const char* n) {
        std::string text = level;
        text.replace(text.find('%'), 1, n);
        return CheckLevelText("x.txt", text, noDeer);
    };
    EXPECT_EQ(withLimit("2"), std::vector<std::string>{});
    EXPECT_EQ(withLimit("3"),
              (std::vector<std::string>{
                  "x.txt:2: the fallback colour DEER has no ordinary ball in the catalogue"}));
}

TEST_F(LevelCheckTest, CheckLevelsReadsEveryLevelOfAContentFolder) {
    // Of the fixture levels only level 9 is broken.
    auto faults = CheckLevels(kRoot);
    // The faulty folder next to level/ adds nothing to this list, so a single entry also shows
    // that only level/ is searched for levels.
    EXPECT_EQ(faults, (std::vector<std::string>{
                          std::string(kRoot) +
                          "/level/9.txt:8: catalogue number 99 is not in the catalogue of 15 "
                          "entries"}));
    // The resource root is left as it was.
    EXPECT_EQ(engine::Resources::root(), kRoot);
}

// A missing catalogue doesn't end the check: the absent level folder is still reported after it.
TEST_F(LevelCheckTest, AContentFolderWithoutCatalogueOrLevels) {
    const std::string empty = std::string(kRoot) + "/broken";
    auto faults = CheckLevels(empty);
    EXPECT_EQ(faults, (std::vector<std::string>{
                          empty + "/Prefabs/Other/GameEditorBase.prefab.json:1: the catalogue "
                                  "template is missing or malformed",
                          empty + "/level:1: no level folder"}));
}

// A content folder of its own: the fixture catalogue, one sound level, and beside it a folder
// outside the content that links may lead to.
class LevelLinkTest : public LevelCheckTest {
protected:
    LevelLinkTest() {
        namespace fs = std::filesystem;
        // The folders must exist before the copies, because a recursive copy creates its
        // destination folder but not that folder's parents.
        fs::create_directories(content / "level");
        fs::create_directories(outside);
        fs::copy(std::string(kRoot) + "/Prefabs", content / "Prefabs", fs::copy_options::recursive);
        fs::copy(std::string(kRoot) + "/Sprites", content / "Sprites", fs::copy_options::recursive);
        fs::copy_file(std::string(kRoot) + "/level/1.txt", content / "level/1.txt");
    }
    // Creates the parent folders first, as an ofstream can't. Binary mode keeps the bytes exactly
    // as given, and the temporary stream closes at the end of the statement, so the text is on
    // disk before a check reads it.
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // The link must already exist and lead somewhere, because canonical throws otherwise. It
    // follows the whole chain, so for 4.txt, which points to 3.txt, the message names the final
    // file in the outside folder.
    std::string Outside(const std::filesystem::path& link) const {
        return link.string() + ":1: a symbolic link to " +
               std::filesystem::canonical(link).string() + ", outside the content folder; skipped";
    }

    // Must stay above content and outside: members are initialised in declaration order and both
    // paths are built from it.
    testing_support::TempFolder temp;
    const std::filesystem::path content = temp / "content";
    const std::filesystem::path outside = temp / "outside";
};

// Both targets hold the same faulty text, so only their location can explain why one is checked
// and the other skipped.
TEST_F(LevelLinkTest, ALinkInsideTheContentIsReadAndOneLeadingOutIsSkipped) {
    const std::string noStars = ReadFixture("faulty/no_stars.txt");
    Write(content / "drafts/no_stars.txt", noStars);
    Write(outside / "no_stars.txt", noStars);
    // A relative target is resolved from the folder of the link, so this leads from content/level
    // to content/drafts.
    std::filesystem::create_symlink("../drafts/no_stars.txt", content / "level/2.txt");
    std::filesystem::create_symlink(outside / "no_stars.txt", content / "level/3.txt");
    // A link to a link: where it ends counts.
    std::filesystem::create_symlink("3.txt", content / "level/4.txt");
    // Skipped links come before the faults of levels that were read, hence 3 and 4 ahead of 2. The
    // fault of 2.txt carries the name of the link, not that of the draft it leads to.
    EXPECT_EQ(CheckLevels(content),
              (std::vector<std::string>{Outside(content / "level/3.txt"),
                                        Outside(content / "level/4.txt"),
                                        (content / "level/2.txt").string() + ":1: no STARS line"}));
}

// The level behind the link has no STARS line, so following the link would add a second fault. The
// folder must be removed first, because a link can't be created over an existing path.
TEST_F(LevelLinkTest, ALevelFolderLinkedOutsideIsSkippedWhole) {
    std::filesystem::remove_all(content / "level");
    Write(outside / "level/1.txt", ReadFixture("faulty/no_stars.txt"));
    std::filesystem::create_symlink(outside / "level", content / "level");
    EXPECT_EQ(CheckLevels(content), std::vector<std::string>{Outside(content / "level")});
}

// Covers both ways foreign bytes reach the output: through a file name and through the text of a
// level. The file with the odd name is empty yet yields only the name fault, so its content isn't
// judged. In 2.txt the message quotes just the first word of the second line, up to the blank. The
// doubled backslashes stand for one printed backslash each.
TEST_F(LevelLinkTest, WhatIsPrintedHasItsControlCharactersEscaped) {
    Write(content / "level/7\x1b[31m.txt", "");
    Write(content / "level/2.txt", "SIZE 2/1\n\x1b]0;pwned\x07 \xc3\xa9\xff\n");
    const std::string level = (content / "level").string();
    EXPECT_EQ(
        CheckLevels(content),
        (std::vector<std::string>{
            level + "/7\\x1b[31m.txt:1: not a level number; the game loads level/<number> only",
            level + "/2.txt:2: '\\x1b]0;pwned\\x07' is not a catalogue number"}));
}

}  // namespace
}  // namespace game
