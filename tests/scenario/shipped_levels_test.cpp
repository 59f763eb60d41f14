// Every shipped level, built on the real game scene and moved into place: a shot below the board
// always finds cells to land in.

#include <algorithm>
#include <string>

#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

// Below this height the board adds a row of cells when it moves after a turn.
constexpr float kAddsRowsBelow = -0.3f;

class ShippedLevel : public ScenarioFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, TheGridReachesBelowTheHeightWhereTheBoardAddsRows) {
    Open(GetParam());
    if (MapManager::Instance()->targetType() == TargetType::ROUND)
        GTEST_SKIP() << "a turning board is not moved";
    float lowestBall = 1e9f;
    for (engine::GameObject* object : engine::FindGameObjectsWithTag("Ball"))
        if (object->layer() == 9)
            lowestBall = std::min(lowestBall, object->transform().position().y);
    float lowestCell = 1e9f;
    bool freeRowUnderBalls = false;
    for (engine::GameObject* object : engine::FindGameObjectsWithTag("Mesh")) {
        auto* cell = object->GetComponent<SquareData>();
        const float y = object->transform().position().y;
        lowestCell = std::min(lowestCell, y);
        freeRowUnderBalls |= cell && !cell->Busy() && y < lowestBall - 0.5f;
    }
    // Otherwise a ball stopping under a board that hangs high finds no cell and drops.
    EXPECT_LT(lowestCell, kAddsRowsBelow);
    EXPECT_TRUE(freeRowUnderBalls);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, 61),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
}  // namespace game::scenario
