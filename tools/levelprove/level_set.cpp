/*
 * Takes a range of level numbers to tallied figures. ReadLevels pairs each number with its file
 * and header; PlayLevels makes one job per level and seed, runs them in a single call and hands
 * each level's share of the results to Tally.
 */
#include "tools/levelprove/level_set.h"

#include <string>

#include "engine/resources/resources.h"

namespace levelprove {
namespace {

constexpr double kBaseGameSeconds = 120;
constexpr double kGameSecondsPerMove = 15;

}  // namespace

std::vector<Level> ReadLevels(int32_t first, int32_t last) {
    std::vector<Level> levels;
    for (int32_t n = first; n <= last; ++n) {
        Level level;
        level.number = n;
        // Found the way the game finds it, so both read the same file.
        level.file =
            engine::Resources::FindFile(typeid(engine::TextAsset), "level/" + std::to_string(n));
        if (auto text = ReadFile(level.file)) level.header = ReadHeader(*text);
        levels.push_back(std::move(level));
    }
    return levels;
}

double GameSecondsFor(const Level& level) {
    // A limit of 15 gives 120 + 15 * 15 = 345 seconds; an unread header, with its default limit of
    // 40, gives 720.
    return kBaseGameSeconds + kGameSecondsPerMove * level.header.limit;
}

std::vector<LevelFigures> PlayLevels(const std::vector<Level>& levels,
                                     const std::vector<uint32_t>& seeds, const RunnerConfig& config,
                                     int& stopSignal) {
    std::vector<RunJob> jobs;
    for (const Level& level : levels)
        for (uint32_t seed : seeds) jobs.push_back({level.number, seed, GameSecondsFor(level)});
    const std::vector<RunResult> results = RunAll(jobs, config, stopSignal);
    std::vector<LevelFigures> figures;
    size_t at = 0;
    for (const Level& level : levels) {
        std::vector<SeedRun> runs;
        // Relies on one result per job, in job order: with three seeds, results 0 to 2 belong to
        // the first level and 3 to 5 to the second.
        for (uint32_t seed : seeds) runs.push_back({seed, results[at++]});
        figures.push_back(Tally(level.number, level.header, runs));
    }
    return figures;
}

}  // namespace levelprove
