/*
 * Condenses the runs of one level into figures and words them as a report line and a list of
 * failures. Tally is the only step that looks at single runs; FormatFigures and Failures work from
 * its figures alone. A broken level hides the win figures in both texts, while failed runs are
 * counted in the one and listed by seed in the other.
 */
#include "tools/levelprove/level_figures.h"

#include <algorithm>
#include <cstdio>

namespace levelprove {
namespace {

std::string Prefix(int32_t level) {
    return "level " + std::to_string(level) + ": ";
}

// Only 1 takes the singular, so zero reads "0 seeds".
std::string Seeds(int32_t n) {
    return std::to_string(n) + (n == 1 ? " seed" : " seeds");
}

std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

LevelFigures Tally(int32_t level, const LevelHeader& header, const std::vector<SeedRun>& runs) {
    LevelFigures f;
    f.level = level;
    f.header = header;
    f.seeds = static_cast<int32_t>(runs.size());
    int64_t shotSum = 0;
    for (const SeedRun& run : runs) {
        const RunResult& r = run.result;
        switch (r.outcome) {
            case RunOutcome::Won:
                // A win above the limit is counted apart and touches no other figure: 12 shots
                // under a limit of 10 leave won, the best stars and the scores as they were. The
                // break leaves the switch, not the loop.
                if (r.shots > header.limit) {
                    ++f.wonOverLimit;
                    break;
                }
                // won is still 0 at the first counted win, which therefore sets both bounds. The
                // increment has to stay below these two lines.
                if (f.won == 0 || r.shots < f.minShots) f.minShots = r.shots;
                if (f.won == 0 || r.shots > f.maxShots) f.maxShots = r.shots;
                ++f.won;
                shotSum += r.shots;
                f.bestStars = std::max(f.bestStars, r.stars);
                if (r.stars == 3) ++f.threeStarSeeds;
                f.winningScores.push_back(r.score);
                break;
            case RunOutcome::Lost:
                break;
            case RunOutcome::Broken:
                ++f.broken;
                break;
            case RunOutcome::Fault:
                // The seed is kept with the reason so that Failures can name the game to play
                // again.
                f.faults.emplace_back(run.seed, r.fault);
                break;
        }
    }
    // Guards the division when nothing was won. Wins in 9 and 14 shots give 23 / 2 = 11.5; without
    // the cast the half would be lost.
    if (f.won > 0) f.avgShots = static_cast<double>(shotSum) / f.won;
    return f;
}

std::string FormatFigures(const LevelFigures& f) {
    std::string line = Prefix(f.level);
    if (f.broken > 0) {
        line += "broken in " + std::to_string(f.broken) + "/" + Seeds(f.seeds);
    } else {
        // The total includes failed runs, so one win and one fault print "won 1/2 (50%)".
        line += "won " + std::to_string(f.won) + "/" + std::to_string(f.seeds) + " (" +
                std::to_string(f.WonPercent()) + "%)";
        // Without a counted win there are no shots to show, and the part is left out.
        if (f.won > 0)
            line += ", shots min " + std::to_string(f.minShots) + " avg " + OneDecimal(f.avgShots) +
                    " max " + std::to_string(f.maxShots);
        line += ", best " + std::to_string(f.bestStars) + " stars (" + Seeds(f.threeStarSeeds) +
                " with 3)";
    }
    if (!f.faults.empty()) line += ", " + std::to_string(f.faults.size()) + " failed";
    line += ", LIMIT " + f.header.LimitText() + ", STARS " + f.header.StarsText();
    return line;
}

std::vector<std::string> Failures(const LevelFigures& f) {
    std::vector<std::string> out;
    const std::string prefix = Prefix(f.level);
    if (f.broken > 0) {
        // Nothing else about a level that cannot be read says anything.
        out.push_back(prefix + "broken");
    } else if (const int32_t played = f.seeds - static_cast<int32_t>(f.faults.size()); played > 0) {
        // Runs that failed say nothing about the level; their own lines follow.
        if (f.won == 0) {
            // Failed runs are not in this number: five runs with two faults and no win read "never
            // won in 3 seeds".
            std::string line = prefix + "never won in " + Seeds(played);
            if (f.wonOverLimit > 0)
                line += " within LIMIT " + f.header.LimitText() + " (" +
                        std::to_string(f.wonOverLimit) + " won with more shots)";
            out.push_back(line);
        }
        // Judged apart from the wins, so a level that was never won gets both lines. Three stars
        // from a win above the limit do not help, as Tally has not counted them.
        if (f.threeStarSeeds == 0)
            out.push_back(prefix + "three stars never reached (best " +
                          std::to_string(f.bestStars) + ")");
    }
    // These lines come last, in the order of the runs, and also follow "broken". A list that is
    // still empty after them means the level passes.
    for (const auto& [seed, why] : f.faults)
        out.push_back(prefix + "seed " + std::to_string(seed) + ": " + why);
    return out;
}

}  // namespace levelprove
