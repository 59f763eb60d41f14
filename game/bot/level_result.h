#pragma once

#include <string>

namespace game {

/// How a level the bot played ended, and the line that reports it.
struct LevelResult {
    enum class Outcome { Won, Lost, Broken };
    int level = 0;
    Outcome outcome = Outcome::Lost;
    int shots = 0;
    int score = 0;
    int stars = 0;

    /// "level 3: won, shots 14, score 4120, stars 2", "level 3: lost, ...", or
    /// "level 3: broken" for a level that could not be played.
    std::string Line() const;
};

}  // namespace game
