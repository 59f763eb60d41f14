/*
 * Runs levelprove's RunAll against a fake bot whose behaviour is chosen by the text of a level
 * file. Each test writes its levels into a temporary content folder, lists jobs of level, seed and
 * seconds, and checks the results, which come back one per job and in job order even when games
 * run side by side. The last test checks only the command line and starts no program.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "tests/support/temp_folder.h"
#include "tools/levelprove/child_runner.h"

namespace levelprove {
namespace {

/// A content folder of level files only: the fake bot reads nothing else.
void WriteLevel(const testing_support::TempFolder& content, int32_t n, const std::string& text) {
    // Does nothing when the folder is there already, so a test can write several levels. The
    // unnamed stream below closes at the end of its statement, so the file is complete before any
    // bot starts.
    std::filesystem::create_directories(content / "level");
    std::ofstream(content / "level" / (std::to_string(n) + ".txt")) << text;
}

constexpr const char* kGood = "MODE 1\nSIZE 11/10\nLIMIT 0/15\nSTARS 850/1800/2050\n1 1 1\n";

// The values go by position, so a change in the order of RunnerConfig's fields must be followed
// here. The 20 is the time limit in seconds, which the test of a hanging game shortens.
RunnerConfig Config(const testing_support::TempFolder& content, int32_t jobs = 3) {
    return {LEVELPROVE_FAKE_BOT, content.path(), jobs, 20, {}};
}

struct ChildCase {
    const char* level;  // the level file's text
    RunOutcome outcome;
    const char* fault;
};

TEST(ChildRunner, EachWayAGameEndsComesBackInJobOrder) {
    // A level's number is its row plus one, so the row order is also the job order the results are
    // checked against.
    const ChildCase cases[] = {
        {kGood, RunOutcome::Won, ""},
        {"SIZE 11/10\nLIMIT 0/3\nSTARS 1/2/3\n", RunOutcome::Lost, ""},
        {"SIZE 11/ten\nLIMIT 0/15\n", RunOutcome::Broken, ""},
        {"FAKE crash\n", RunOutcome::Fault, "stopped by signal 11"},
        {"FAKE garbage\n", RunOutcome::Fault, "printed 'hello there', not a result line"},
        {"FAKE quiet\n", RunOutcome::Fault, "printed no result line in 100 s of game time"},
        // The child's log says what went wrong.
        {"FAKE fail\n", RunOutcome::Fault, "exit status 1; its log: fake_bot: failing as asked"},
    };
    testing_support::TempFolder content;
    std::vector<RunJob> jobs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        WriteLevel(content, static_cast<int32_t>(i + 1), cases[i].level);
        // The 100 is the cap in game seconds, and it comes back in the fault text of the quiet
        // game.
        jobs.push_back({static_cast<int32_t>(i + 1), 2, 100});
    }
    // Starts at a value other than 0, so the check below proves that RunAll wrote it.
    int stopSignal = -1;
    std::vector<RunResult> results = RunAll(jobs, Config(content), stopSignal);
    EXPECT_EQ(stopSignal, 0);
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(cases[i].level);
        EXPECT_EQ(results[i].outcome, cases[i].outcome);
        // The expected text need only be a part of the fault. An empty one is found in every
        // string, so the first three rows are told apart by their outcome alone.
        EXPECT_NE(results[i].fault.find(cases[i].fault), std::string::npos) << results[i].fault;
    }
    // The shots depend on the seed, so 7 shows that the job's seed reached the game.
    EXPECT_EQ(results[0].shots, 7);  // 5 + seed 2
    EXPECT_EQ(results[0].score, 2600);
}

TEST(ChildRunner, EveryGameGetsAFreshDataFolderRemovedAfter) {
    testing_support::TempFolder content;
    WriteLevel(content, 1, kGood);
    RunnerConfig config = Config(content, 2);
    config.scratchParent = content / "scratch";
    std::filesystem::create_directories(config.scratchParent);
    // The fake refuses a data folder that holds anything; the same level runs four times.
    std::vector<RunJob> jobs(4, RunJob{1, 1, 100});
    int stopSignal = 0;
    for (const RunResult& r : RunAll(jobs, config, stopSignal))
        EXPECT_EQ(r.outcome, RunOutcome::Won) << r.fault;
    EXPECT_TRUE(std::filesystem::is_empty(config.scratchParent)) << "a data folder was left behind";
}

TEST(ChildRunner, AGameStillRunningAfterItsTimeIsKilledAsAFault) {
    testing_support::TempFolder content;
    WriteLevel(content, 1, "FAKE hang\n");
    RunnerConfig config = Config(content);
    // Far below the 20 s that Config sets. The elapsed time must stay under those 20 s, so a
    // runner that ignored this shorter limit would fail the test.
    config.timeoutSeconds = 0.5;
    int stopSignal = 0;
    const auto start = std::chrono::steady_clock::now();
    std::vector<RunResult> results = RunAll({{1, 1, 100}}, config, stopSignal);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, RunOutcome::Fault);
    EXPECT_NE(results[0].fault.find("still running after 0.5 s, killed"), std::string::npos)
        << results[0].fault;
}

// Starting fails once per job, and each job still gets its own result naming the program, so the
// result count matches the job count.
TEST(ChildRunner, AProgramThatCannotStartIsAFaultForEachGame) {
    testing_support::TempFolder content;
    WriteLevel(content, 1, kGood);
    RunnerConfig config = Config(content);
    config.program = content / "no_such_bot";
    int stopSignal = 0;
    std::vector<RunResult> results = RunAll({{1, 1, 100}, {1, 2, 100}}, config, stopSignal);
    ASSERT_EQ(results.size(), 2u);
    for (const RunResult& r : results) {
        EXPECT_EQ(r.outcome, RunOutcome::Fault);
        EXPECT_NE(r.fault.find("no_such_bot"), std::string::npos) << r.fault;
    }
}

TEST(ChildRunner, TheBotIsToldTheLevelSeedCapAndFolders) {
    RunnerConfig config{"/x/zoopop", "/c", 1, 20, {}};
    // The job's three numbers all differ, so a swap of level, seed and seconds would show.
    EXPECT_EQ(
        BotArguments(config, {4, 9, 345}, "/d"),
        (std::vector<std::string>{"/x/zoopop", "--headless", "--autoplay", "--level", "4", "--seed",
                                  "9", "--seconds", "345", "--data-dir", "/d", "--content", "/c"}));
}

}  // namespace
}  // namespace levelprove
