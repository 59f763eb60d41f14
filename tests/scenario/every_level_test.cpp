// Every shipped level played to its end on the real game scene, shot after shot at seeded random
// points of the band, as a player would: it must end won or lost, never stuck in a turn, with
// nothing logged as an error and no ball left flying.

#include <filesystem>
#include <string>

#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

// Enough for the longest level's moves at a few seconds a turn.
constexpr float kLongestLevel = 400;
// After the end a ball still on its way lands or leaves the playfield within this time.
constexpr float kSettle = 3;

int ShippedLevels() {
    int n = 0;
    while (std::filesystem::exists(std::string(ZOOPOP_CONTENT_DIR "/level/") +
                                   std::to_string(n + 1) + ".txt"))
        ++n;
    return n;
}

class EveryLevel : public ScenarioFixture, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, PlayedShotAfterShotItEndsWonOrLost) {
    Open(GetParam());
    const float moves = MapManager::Instance()->LimitAmount();
    ASSERT_GT(moves, 0);
    int shots = 0;
    for (float t = 0; t < kLongestLevel; t += kFrame) {
        const GameState state = State();
        if (state == GameState::GameWinProccess || state == GameState::OutOfMoves) break;
        if (state == GameState::GamePlaying && LoadedBall()) {
            Tap({engine::Random::Range(-3.0f, 3.0f), engine::Random::Range(-2.4f, 0.9f)});
            ++shots;
            continue;
        }
        engine.Step(kFrame);
    }
    const GameState end = State();
    EXPECT_TRUE(end == GameState::GameWinProccess || end == GameState::OutOfMoves)
        << "stuck in state " << ToString(end) << " after " << shots << " shots";
    EXPECT_LE(shots, static_cast<int>(moves));
    if (end == GameState::OutOfMoves) {
        EXPECT_EQ(MapManager::Instance()->LimitAmount(), 0);
    }
    EXPECT_TRUE(StepUntil([] { return Flying() == 0; }, kSettle))
        << Flying() << " balls still flying";
    for (const engine::LogLine& line : logs.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::Range(1, ShippedLevels() + 1),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
}  // namespace game::scenario
