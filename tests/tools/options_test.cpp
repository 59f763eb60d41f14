/*
 * Gives ParseOptions argument lists without a program name and checks the values it reads or the
 * reason it refuses them. A refusal is an empty result together with text in the error argument.
 */
#include <gtest/gtest.h>

#include "tools/levelprove/options.h"

namespace levelprove {
namespace {

TEST(LevelproveOptions, ReadsEveryOption) {
    std::string error;
    auto o = ParseOptions({"--program", "/bin/bot", "--seed-list", "4,9,2", "--jobs", "3",
                           "--levels", "2-5", "--timeout", "30", "--suggest", "--write", "dir"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->program, "/bin/bot");
    // Listed seeds keep the order they were given in and are not sorted.
    EXPECT_EQ(o->seeds, (std::vector<uint32_t>{4, 9, 2}));
    EXPECT_EQ(o->jobs, 3);
    EXPECT_EQ(o->levels, std::make_pair(2, 5));
    EXPECT_EQ(o->timeoutSeconds, 30);
    EXPECT_TRUE(o->suggest && o->write);
    EXPECT_EQ(o->contentDir, "dir");

    // A count of seeds becomes the seeds from 1 up to it, and a single level becomes a range that
    // starts and ends there.
    o = ParseOptions({"--seeds", "3", "--levels", "7"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seeds, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(o->levels, std::make_pair(7, 7));
    EXPECT_EQ(o->jobs, 0);  // one per core
}

struct BadCase {
    std::vector<std::string> args;
    const char* error;
};

TEST(LevelproveOptions, RefusesABadCommandLineWithAReason) {
    // Some values are refused although they would read as numbers: "0-2" because levels start at
    // 1, "5-2" because it runs backwards, and "inf" because it is no finite time. An empty entry
    // and a repeated seed share one message.
    const BadCase cases[] = {
        {{"--seeds", "0"}, "--seeds wants a number from 1 to 1000"},
        {{"--seeds", "3", "--seed-list", "1"}, "give --seeds or --seed-list once"},
        {{"--seed-list", "1,,2"}, "--seed-list wants different whole numbers"},
        {{"--seed-list", "1,2,1"}, "--seed-list wants different whole numbers"},
        {{"--jobs", "x"}, "--jobs wants a number from 1 to 256"},
        {{"--levels", "5-2"}, "--levels wants a-b"},
        {{"--levels", "0-2"}, "--levels wants a-b"},
        {{"--timeout", "-1"}, "--timeout wants a number of seconds"},
        {{"--timeout", "inf"}, "--timeout wants a number of seconds"},
        {{"--write"}, "--write goes with --suggest"},
        {{"--program"}, "--program needs a value"},
        {{"--program", ""}, "--program wants a path"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"a", "b"}, "one content folder only"},
    };
    for (const BadCase& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error));
        // Only a part of the message is compared, so it may say more. The first argument names the
        // failing case, which needs every case to have at least one.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.args.front() << ": " << error;
    }
}

}  // namespace
}  // namespace levelprove
