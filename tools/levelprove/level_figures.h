#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelprove/level_header.h"
#include "tools/levelprove/run_result.h"

namespace levelprove {

/// One seed's run of a level.
struct SeedRun {
    uint32_t seed = 0;
    RunResult result;
};

/// What the runs of one level add up to.
struct LevelFigures {
    int32_t level = 0;
    LevelHeader header;
    int32_t seeds = 0;
    /// Won with no more shots than the level's limit.
    int32_t won = 0;
    /// Reported won, but with more shots than the limit allows.
    int32_t wonOverLimit = 0;
    int32_t broken = 0;
    /// Shots over the runs won within the limit; 0 when there is none.
    int32_t minShots = 0;
    int32_t maxShots = 0;
    double avgShots = 0;
    /// Stars over the runs won within the limit.
    int32_t bestStars = 0;
    int32_t threeStarSeeds = 0;
    /// Scores of the runs won within the limit, in seed order.
    std::vector<int64_t> winningScores;
    /// The runs that ended in a fault: seed and reason.
    std::vector<std::pair<uint32_t, std::string>> faults;

    /// Percentage of seeds won within the limit, rounded down.
    int32_t WonPercent() const { return seeds > 0 ? won * 100 / seeds : 0; }
};

/// Adds up the runs of one level.
LevelFigures Tally(int32_t level, const LevelHeader& header, const std::vector<SeedRun>& runs);

/// The level's report line: "level 1: won 3/3 (100%), shots min 9 avg 11.3 max 14, best 3 stars
/// (2 seeds with 3), LIMIT 0/15, STARS 850/1800/2050".
std::string FormatFigures(const LevelFigures& f);

/// Why the level fails, one line each ("level 7: never won in 5 seeds"); empty when it passes.
std::vector<std::string> Failures(const LevelFigures& f);

}  // namespace levelprove
