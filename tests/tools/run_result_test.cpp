/*
 * Checks the two steps that turn a finished bot game into a result: ParseRunLine reads a single
 * line, and ClassifyRun weighs the child's exit together with all its output. Both are driven by
 * tables and asked about level 3. Faults are compared by a part of their text, which leaves the
 * rest of the wording free.
 */
#include <gtest/gtest.h>

#include "tools/levelprove/run_result.h"

namespace levelprove {
namespace {

struct LineCase {
    const char* line;
    RunOutcome outcome;
    int32_t shots;
    int64_t score;
    int32_t stars;
    const char* fault;  // a part of the fault's text
};

// The bot's result line for level 3, and every way it can be wrong.
const LineCase kLines[] = {
    {"level 3: won, shots 14, score 4120, stars 2", RunOutcome::Won, 14, 4120, 2, ""},
    {"level 3: lost, shots 25, score 1800, stars 0", RunOutcome::Lost, 25, 1800, 0, ""},
    {"level 3: broken", RunOutcome::Broken, 0, 0, 0, ""},
    {"  level 3: won, shots 1, score 0, stars 3\r", RunOutcome::Won, 1, 0, 3, ""},
    {"level 4: won, shots 14, score 4120, stars 2", RunOutcome::Fault, 0, 0, 0,
     "a result for level 4"},
    {"level 3: won, shots 14, score 4120", RunOutcome::Fault, 0, 0, 0, "not a result line"},
    {"level 3: won, shots 14, score 4120, stars 4", RunOutcome::Fault, 0, 0, 0,
     "not a result line"},
    {"level 3: won, shots -1, score 4120, stars 2", RunOutcome::Fault, 0, 0, 0,
     "not a result line"},
    {"level 3: drawn, shots 14, score 4120, stars 2", RunOutcome::Fault, 0, 0, 0,
     "not a result line"},
    {"level 3: won, shots 14, score 4120, stars 2 and more", RunOutcome::Fault, 0, 0, 0,
     "not a result line"},
    {"level 3: broken, sorry", RunOutcome::Fault, 0, 0, 0, "not a result line"},
    {"level 3: won, shots 99999999999, score 1, stars 1", RunOutcome::Fault, 0, 0, 0,
     "not a result line"},
    {"\x1b[2Jhello", RunOutcome::Fault, 0, 0, 0, "printed '\\x1b[2Jhello'"},
};

TEST(RunLine, ReadsTheBotsResultOrSaysWhyNot) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.line);
        // The expected level is passed in, so a well-formed line for level 4 is a fault and cannot
        // be booked under level 3.
        RunResult r = ParseRunLine(c.line, 3);
        EXPECT_EQ(r.outcome, c.outcome);
        // A fault is checked by its text alone; the shots, score and stars in its row are only
        // fillers.
        if (c.outcome == RunOutcome::Fault) {
            EXPECT_NE(r.fault.find(c.fault), std::string::npos) << r.fault;
            continue;
        }
        EXPECT_EQ(r.shots, c.shots);
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.stars, c.stars);
    }
}

struct ExitCase {
    const char* name;
    ChildExit exit;
    const char* output;
    RunOutcome outcome;
    const char* fault;
};

// The braces of the exit fill, in order, the timeout flag, the allowance in seconds, the signal,
// the exit status and the game seconds. So {false, 0, 11, 0} ended by signal 11, and {true, 600,
// 9, 0} was killed after 600 s. Status 3 means a broken level, with or without a line saying so.
const ExitCase kExits[] = {
    {"the last line counts",
     {},
     "loading\nlevel 3: won, shots 9, score 10, stars 1\n\n",
     RunOutcome::Won,
     ""},
    {"broken by its status", {false, 0, 0, 3}, "", RunOutcome::Broken, ""},
    {"broken by its status and line",
     {false, 0, 0, 3},
     "level 3: broken\n",
     RunOutcome::Broken,
     ""},
    {"a result with a failing status",
     {false, 0, 0, 1},
     "level 3: won, shots 9, score 10, stars 1\n",
     RunOutcome::Fault,
     "exit status 1"},
    {"silent",
     {false, 0, 0, 0, 345},
     "\n \n",
     RunOutcome::Fault,
     "printed no result line in 345 s of game time"},
    {"crashed",
     {false, 0, 11, 0},
     "level 3: won, shots 9, score 10, stars 1\n",
     RunOutcome::Fault,
     "stopped by signal 11"},
    {"killed after its time",
     {true, 600, 9, 0},
     "",
     RunOutcome::Fault,
     "still running after 600 s"},
};

// The exit outranks the output: the crashed case printed a valid winning line and is still a
// fault. Otherwise a game that wrote its result and then crashed would count as a win.
TEST(RunLine, AFinishedChildIsJudgedByHowItEndedFirst) {
    for (const ExitCase& c : kExits) {
        SCOPED_TRACE(c.name);
        RunResult r = ClassifyRun(c.exit, c.output, 3);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_NE(r.fault.find(c.fault), std::string::npos) << r.fault;
    }
}

}  // namespace
}  // namespace levelprove
