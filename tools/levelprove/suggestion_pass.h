#pragma once

#include <cstdint>
#include <vector>

#include "tools/levelprove/level_figures.h"
#include "tools/levelprove/level_set.h"

namespace levelprove {

/// Prints a LIMIT and STARS suggestion for every level that was won ("level 3: suggest LIMIT
/// 0/17, STARS 860/1730/2600"), and with `write` puts them into the level files. A level whose
/// limit changes is played again with it, on a copy of the content: the score counts the moves
/// left at the win, so its stars come from the scores under the new limit, and the new limit
/// is proved. False when a level gets no suggestion, a game fails or a file cannot be written;
/// `stopSignal` as for RunAll.
bool SuggestionPass(const std::vector<Level>& levels, const std::vector<LevelFigures>& figures,
                    const std::vector<uint32_t>& seeds, const RunnerConfig& config, bool write,
                    int& stopSignal);

}  // namespace levelprove
