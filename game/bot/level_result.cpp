/*
 * Formats a level's result as one line of text, leaving out the figures when the level was broken.
 */
#include "game/bot/level_result.h"

#include <fmt/format.h>

namespace game {

std::string LevelResult::Line() const {
    if (outcome == Outcome::Broken) return fmt::format("level {}: broken", level);
    return fmt::format("level {}: {}, shots {}, score {}, stars {}", level,
                       outcome == Outcome::Won ? "won" : "lost", shots, score, stars);
}

}  // namespace game
