// The bot's result line, which the level prover reads.

#include <gtest/gtest.h>

#include "game/bot/level_result.h"

namespace game {
namespace {

TEST(LevelResult, TheLineOfEachEnd) {
    using Outcome = LevelResult::Outcome;
    struct Case {
        LevelResult result;
        const char* line;
    };
    // The fields run level, outcome, shots, score, stars. A broken level has no numbers worth
    // reporting, so its line stops after the outcome and the three zeros do not appear in it.
    const Case cases[] = {
        {{3, Outcome::Won, 14, 4120, 2}, "level 3: won, shots 14, score 4120, stars 2"},
        {{3, Outcome::Lost, 25, 1800, 0}, "level 3: lost, shots 25, score 1800, stars 0"},
        {{12, Outcome::Broken, 0, 0, 0}, "level 12: broken"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result.Line(), c.line);
}

}  // namespace
}  // namespace game
