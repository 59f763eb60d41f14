#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/levelprove/child_runner.h"
#include "tools/levelprove/level_figures.h"
#include "tools/levelprove/level_header.h"

namespace levelprove {

/// One level of the content folder being proved.
struct Level {
    int32_t number = 0;
    std::filesystem::path file;
    LevelHeader header;
};

/// Levels `first` to `last` of the content the engine's resources read from, each with the
/// header of its file. A file that cannot be read keeps the game's defaults: the bot says it is
/// broken.
std::vector<Level> ReadLevels(int32_t first, int32_t last);

/// The game time a bot game of the level may take: the level's end sequence plus a few seconds
/// a move, well over what any shot takes (a flight, a clear, a drop, the board moving).
double GameSecondsFor(const Level& level);

/// Plays every level with every seed and adds up each one's runs, in level order. `stopSignal`
/// as for RunAll.
std::vector<LevelFigures> PlayLevels(const std::vector<Level>& levels,
                                     const std::vector<uint32_t>& seeds, const RunnerConfig& config,
                                     int& stopSignal);

}  // namespace levelprove
