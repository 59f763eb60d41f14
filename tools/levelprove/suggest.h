#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/levelprove/level_figures.h"

namespace levelprove {

/// The move limit for a level: the most shots any seed needed to win it, plus a margin of a
/// fifth of that (at least kMinMargin shots), so a player a little less sharp than the bot still
/// wins. None when no seed won within the current limit.
std::optional<int32_t> SuggestLimit(const LevelFigures& f);

/// Shots added to the bot's worst win, at the least.
inline constexpr int32_t kMinMargin = 2;

/// Star thresholds from the scores of winning runs: three stars at the lower median (a score
/// at least half the winning runs reach, so at least one does), two at two thirds of it, one at
/// a third; each rounded down to a multiple of 10 while they stay in rising order. None for no
/// scores.
std::optional<std::array<int64_t, 3>> SuggestStars(std::vector<int64_t> winningScores);

}  // namespace levelprove
