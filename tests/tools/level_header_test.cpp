/*
 * Checks how LIMIT and STARS are read from a level's text, how they are rewritten, and how a file
 * is replaced on disk. Reading and rewriting work on strings alone, while the write tests use a
 * temporary folder. The rewrite cases compare the whole text, so a byte changed outside the two
 * lines fails them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_folder.h"
#include "tools/levelprove/level_header.h"

namespace levelprove {
namespace {

// The expected values are the printed form and not the source text: "1 / 2 / 3" comes back as
// "1/2/3".
struct ReadCase {
    const char* text;
    const char* limit;
    const char* stars;
};

TEST(LevelHeader, ReadsTheLinesTheGameReads) {
    // The COLOR LIMIT line in the first text comes after the real LIMIT and must not be taken for
    // it.
    const ReadCase cases[] = {
        {"MODE 1\nSIZE 11/10\nLIMIT 0/15\nCOLOR LIMIT 3\nSTARS 850/1800/2050\n1 1\n", "0/15",
         "850/1800/2050"},
        {"LIMIT 1/90\r\nSTARS 1 / 2 / 3\r\n", "1/90", "1/2/3"},
        // The last line of a kind holds; a negative amount is no moves.
        {"LIMIT 0/15\nLIMIT 0/-5\n", "0/0", "none"},
        // A line that does not read is left to the game to refuse.
        {"LIMIT 0/15\nLIMIT 0/many\nSTARS 1/2\n", "0/15", "none"},
        {"MODE 1\n1 1 1\n", "none (40)", "none"},
        {"\xEF\xBB\xBFLIMIT 0/7\n", "0/7", "none"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        LevelHeader h = ReadHeader(c.text);
        EXPECT_EQ(h.LimitText(), c.limit);
        EXPECT_EQ(h.StarsText(), c.stars);
    }
}

struct RewriteCase {
    const char* name;
    const char* before;
    const char* after;
};

TEST(LevelHeader, RewriteChangesOnlyTheTwoLines) {
    // With duplicates only the last line of a kind changes, as that is the one the reader uses. A
    // replaced line keeps its ending, even when it has none, but a SIZE line without one gets a
    // line break before new lines follow it.
    const RewriteCase cases[] = {
        {"in place", "MODE 1\nSIZE 11/10\nLIMIT 0/15\nCOLOR LIMIT 3\nSTARS 1/2/3\n1 1 1\n",
         "MODE 1\nSIZE 11/10\nLIMIT 0/9\nCOLOR LIMIT 3\nSTARS 10/20/30\n1 1 1\n"},
        {"line endings kept", "SIZE 11/10\r\nLIMIT 0/15\r\nSTARS 1/2/3",
         "SIZE 11/10\r\nLIMIT 0/9\r\nSTARS 10/20/30"},
        {"the last of each kind", "LIMIT 0/1\nSTARS 1/1/1\nLIMIT 0/2\nSTARS 2/2/2\n",
         "LIMIT 0/1\nSTARS 1/1/1\nLIMIT 0/9\nSTARS 10/20/30\n"},
        {"missing lines follow SIZE", "MODE 1\nSIZE 11/10\n1 1 1\n",
         "MODE 1\nSIZE 11/10\nLIMIT 0/9\nSTARS 10/20/30\n1 1 1\n"},
        {"SIZE last without an ending", "MODE 1\nSIZE 11/10",
         "MODE 1\nSIZE 11/10\nLIMIT 0/9\nSTARS 10/20/30\n"},
        {"no SIZE: first", "1 1 1\n", "LIMIT 0/9\nSTARS 10/20/30\n1 1 1\n"},
        {"byte order mark kept", "\xEF\xBB\xBFLIMIT 0/1\nSTARS 1/1/1\n",
         "\xEF\xBB\xBFLIMIT 0/9\nSTARS 10/20/30\n"},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RewriteHeader(c.before, 0, 9, {10, 20, 30}), c.after);
    }
}

TEST(LevelHeader, AtomicWriteReplacesTheFileAndKeepsItsPermissions) {
    testing_support::TempFolder folder;
    const auto file = folder / "1.txt";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "old\n", error)) << error;
    // Setting the mode by hand makes the test independent of the umask and of the mode the first
    // write chose, so the check below shows what the second write kept.
    chmod(file.c_str(), 0644);
    ASSERT_TRUE(WriteFileAtomically(file, "new\n", error)) << error;
    EXPECT_EQ(ReadFile(file), "new\n");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(LevelHeader, AtomicWriteIntoAMissingFolderFailsWithAReason) {
    testing_support::TempFolder folder;
    std::string error;
    // The parent folder itself is missing. The write has to name it in the reason and must not
    // create it on the way.
    EXPECT_FALSE(WriteFileAtomically(folder / "gone" / "1.txt", "x", error));
    EXPECT_NE(error.find("gone"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
}

}  // namespace
}  // namespace levelprove
