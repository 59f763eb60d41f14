// The floor under the playfield takes the balls that fall from the board.

#include <gtest/gtest.h>

#include <algorithm>

#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

constexpr int kDeer = 4;  // not a colour of level 1, so it only matches what the test places
constexpr int kPig = 9;
constexpr int kLevel = 1;

using Floor = ScenarioFixture;

TEST_F(Floor, AFallingBallPopsOnTheFloorAndScores) {
    Open(kLevel);
    Place(kDeer, 5, 0);
    Place(kDeer, 5, 1);
    // Hangs from the second deer only: it drops when the deer clear.
    engine::Ref<BallBase> pig = Place(kPig, 6, 2);
    FireUnder(kDeer, 6, 1);
    ASSERT_TRUE(PlayTurn());
    ASSERT_TRUE(pig && pig->falling);
    const int before = Score();

    float lowest = pig->transform().position().y;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (pig) lowest = std::min(lowest, pig->transform().position().y);
            return !pig;
        },
        4));
    // The floor stands at -6.8: the ball goes there, before the -7 line would remove it.
    EXPECT_GT(lowest, -7.0f);
    EXPECT_EQ(Score(), before + Kind(kPig).score);
    // The pop plays on one of the sound player's channels.
    bool popped = false;
    for (auto* source : engine::FindObjectsOfType<engine::AudioSource>())
        if (source->clip() && source->clip()->name == "bubble" && source->isPlaying())
            popped = true;
    EXPECT_TRUE(popped);
}

}  // namespace
}  // namespace game::scenario
