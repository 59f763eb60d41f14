/*
 * Feeds hand-built run results through Tally and compares the report line and the failure list
 * with exact text, then checks the suggested limit and star thresholds. Runs hands out seeds by
 * position, so a seed named in an expected failure is the result's place in its list. The limit
 * suggestion is computed from tallied figures, the stars from bare scores. Nothing here starts a
 * game.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tools/levelprove/level_figures.h"
#include "tools/levelprove/suggest.h"

namespace levelprove {
namespace {

RunResult Won(int32_t shots, int64_t score, int32_t stars) {
    return {RunOutcome::Won, shots, score, stars, ""};
}
// The shots and score are not zero, so a tally that used lost games would show it: the "passes"
// case would report max 15 and not 14.
RunResult Lost() {
    return {RunOutcome::Lost, 15, 900, 0, ""};
}
RunResult Broken() {
    return {RunOutcome::Broken, 0, 0, 0, ""};
}
RunResult Fault() {
    return {RunOutcome::Fault, 0, 0, 0, "stopped by signal 11 (Segmentation fault)"};
}

// The first number of LIMIT keeps its default, which the expected lines show as 0, as in "LIMIT
// 0/15".
LevelHeader Header(int32_t limit) {
    LevelHeader h;
    h.limit = limit;
    h.hasLimit = true;
    h.stars = {850, 1800, 2050};
    h.hasStars = true;
    return h;
}

// The limit matters as much as the runs, because a win counts only when its shots fit: 12 shots
// are a win under 15 and none under 10.
struct FigureCase {
    const char* name;
    int32_t limit;
    std::vector<RunResult> runs;  // seeds 1, 2, ...
    const char* line;
    std::vector<std::string> failures;
};

const std::vector<FigureCase>& Cases() {
    static const std::vector<FigureCase> cases = {
        {"passes",
         15,
         {Won(9, 2100, 3), Won(14, 1900, 2), Lost()},
         "level 7: won 2/3 (66%), shots min 9 avg 11.5 max 14, best 3 stars (1 seed with 3), LIMIT "
         "0/15, "
         "STARS 850/1800/2050",
         {}},
        {"won but never with three stars",
         15,
         {Won(12, 1900, 2), Won(11, 1950, 2)},
         "level 7: won 2/2 (100%), shots min 11 avg 11.5 max 12, best 2 stars (0 seeds with 3), "
         "LIMIT 0/15, "
         "STARS 850/1800/2050",
         {"level 7: three stars never reached (best 2)"}},
        {"never won",
         15,
         {Lost(), Lost(), Lost(), Lost(), Lost()},
         "level 7: won 0/5 (0%), best 0 stars (0 seeds with 3), LIMIT 0/15, STARS 850/1800/2050",
         {"level 7: never won in 5 seeds", "level 7: three stars never reached (best 0)"}},
        {"a win with more shots than the limit is no win",
         10,
         {Won(12, 3000, 3)},
         "level 7: won 0/1 (0%), best 0 stars (0 seeds with 3), LIMIT 0/10, STARS 850/1800/2050",
         {"level 7: never won in 1 seed within LIMIT 0/10 (1 won with more shots)",
          "level 7: three stars never reached (best 0)"}},
        {"broken says nothing else",
         15,
         {Broken(), Broken()},
         "level 7: broken in 2/2 seeds, LIMIT 0/15, STARS 850/1800/2050",
         {"level 7: broken"}},
        {"a failed game is named with its seed and not counted as played",
         15,
         {Won(9, 2100, 3), Fault()},
         "level 7: won 1/2 (50%), shots min 9 avg 9.0 max 9, best 3 stars (1 seed with 3), 1 "
         "failed, "
         "LIMIT 0/15, STARS 850/1800/2050",
         {"level 7: seed 2: stopped by signal 11 (Segmentation fault)"}},
        {"only failed games judge nothing else",
         15,
         {Fault()},
         "level 7: won 0/1 (0%), best 0 stars (0 seeds with 3), 1 failed, LIMIT 0/15, "
         "STARS 850/1800/2050",
         {"level 7: seed 1: stopped by signal 11 (Segmentation fault)"}},
    };
    return cases;
}

// Seeds start at 1, so the result at index 1 is reported as seed 2.
std::vector<SeedRun> Runs(const std::vector<RunResult>& results) {
    std::vector<SeedRun> runs;
    for (size_t i = 0; i < results.size(); ++i)
        runs.push_back({static_cast<uint32_t>(i + 1), results[i]});
    return runs;
}

TEST(LevelFigures, ReportLineAndFailuresFollowTheRuns) {
    for (const FigureCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        LevelFigures f = Tally(7, Header(c.limit), Runs(c.runs));
        EXPECT_EQ(FormatFigures(f), c.line);
        EXPECT_EQ(Failures(f), c.failures);
    }
}

TEST(LevelFigures, ALevelWithoutHeaderLinesShowsTheGamesDefaultLimit) {
    // The win takes 41 shots, one more than the default 40, so a count of 0 wins shows that the
    // default limit is applied and not only printed.
    LevelFigures f = Tally(2, LevelHeader{}, Runs({Won(41, 100, 1)}));
    EXPECT_EQ(f.won, 0);
    EXPECT_NE(FormatFigures(f).find("LIMIT none (40), STARS none"), std::string::npos);
}

struct LimitCase {
    std::vector<int32_t> winningShots;
    std::optional<int32_t> limit;
};

TEST(Suggest, LimitIsTheWorstWinPlusAFifthAndAtLeastTwo) {
    const LimitCase cases[] = {
        {{9, 14, 11}, 17},  // 14 + 3
        {{20}, 24},         // 20 + 4
        {{5, 6}, 8},        // 6 + 2: a fifth would be less than two
        {{26}, 32},         // 26 + 6: the fifth rounds up
        {{}, std::nullopt},
    };
    for (const LimitCase& c : cases) {
        // A lost game leads every case. Its 15 shots would turn the expected 8 for {5, 6} into 18
        // if lost games were used.
        std::vector<RunResult> results = {Lost()};
        for (int32_t shots : c.winningShots) results.push_back(Won(shots, 1000, 1));
        // The limit of 40 lies above every winning count in the table, so Tally drops none of the
        // wins.
        EXPECT_EQ(SuggestLimit(Tally(1, Header(40), Runs(results))), c.limit);
    }
}

struct StarsCase {
    std::vector<int64_t> scores;
    std::optional<std::array<int64_t, 3>> stars;
};

TEST(Suggest, ThreeStarsAtTheLowerMedianOfTheWinningScores) {
    // The thresholds are one third, two thirds and all of the median, cut down to a multiple of
    // ten: 2605 gives 868, 1736 and 2605, hence 860, 1730 and 2600. The thirds are taken before
    // the cut: two thirds of 4125 is 2750, while starting from 4120 would end at 2740.
    const StarsCase cases[] = {
        {{3000, 1400, 2605}, std::array<int64_t, 3>{860, 1730, 2600}},  // median 2605
        {{1600, 1400, 1800, 9000}, std::array<int64_t, 3>{530, 1060, 1600}},
        {{4125}, std::array<int64_t, 3>{1370, 2750, 4120}},
        // Too small to round: the exact thirds stay in rising order.
        {{25}, std::array<int64_t, 3>{8, 16, 25}},
        {{}, std::nullopt},
    };
    for (const StarsCase& c : cases) {
        auto stars = SuggestStars(c.scores);
        EXPECT_EQ(stars, c.stars);
        // Without scores there is no suggestion, and the check below needs its third value.
        if (!stars) continue;
        // Whatever the numbers, some winning run reaches three stars.
        int reached = 0;
        for (int64_t s : c.scores) reached += s >= (*stars)[2];
        // Doubling the count avoids a division that would drop the half of an odd size. Of the
        // three scores in the first case two reach 2600, and 2 * 2 is at least 3.
        EXPECT_GE(reached * 2, static_cast<int>(c.scores.size()));
    }
}

}  // namespace
}  // namespace levelprove
