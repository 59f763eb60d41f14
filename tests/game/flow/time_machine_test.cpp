// Automatic adverts are paced on the wall clock (faked here): one at most every ten minutes.

#include "game/flow/time_machine.h"

#include <gtest/gtest.h>

#include "engine/api.h"
#include "game/flow/player_data.h"
#include "tests/game/game_fixture.h"

namespace game {
namespace {

// A fixed start makes each expected moment exact: 599 seconds later is still short of ten minutes,
// whatever the real time is.
const engine::DateTime kNoon{2026, 3, 1, 12, 0, 0};

class TimeMachineTest : public testing::GameFixture {
protected:
    TimeMachineTest() { engine::WallClock::SetFake(kNoon); }
    // The fake clock is shared by the whole process, so leaving it set would stop the time for the
    // tests that follow.
    ~TimeMachineTest() override { engine::WallClock::ClearFake(); }

    // Asking is not free of effects: a granted check stores the present moment, so the same
    // question right after it is refused.
    static bool Allowed() { return timeMachine().getTimeToShowAds(); }
    static std::string Stored() {
        return engine::Engine::current().settings().GetString(PlayerData::kTimeKey, "<none>");
    }
};

TEST_F(TimeMachineTest, TheDefaultReadsAsTheFirstOfOctober2013) {
    EXPECT_EQ(engine::DateTime::Parse(PlayerData::kDefaultTime),
              (engine::DateTime{2013, 10, 1, 10, 0, 0}));
    // So the first check after installation passes.
    EXPECT_TRUE(Allowed());
    EXPECT_EQ(Stored(), kNoon.ToString());
}

TEST_F(TimeMachineTest, AllowsOneAdvertPerTenMinutes) {
    ASSERT_TRUE(Allowed());
    EXPECT_FALSE(Allowed());
    // The limit is inclusive: 599 seconds are refused and the 600th is allowed.
    engine::WallClock::AdvanceFake(599);
    EXPECT_FALSE(Allowed());
    engine::WallClock::AdvanceFake(1);
    EXPECT_TRUE(Allowed());
    EXPECT_FALSE(Allowed());
    // The pacing counts from the advert allowed, not from the refused checks.
    engine::WallClock::AdvanceFake(600);
    EXPECT_TRUE(Allowed());
}

TEST_F(TimeMachineTest, AClockSetBackPacesFromNow) {
    ASSERT_TRUE(Allowed());
    // From noon the clock goes back to 09:00, three hours before the stored moment. The check
    // refuses but stores 09:00, so the next advert comes at 09:10 and not at 12:10.
    engine::WallClock::AdvanceFake(-3 * 3600);
    EXPECT_FALSE(Allowed());
    EXPECT_EQ(Stored(), engine::WallClock::Now().ToString());
    engine::WallClock::AdvanceFake(600);
    EXPECT_TRUE(Allowed());
}

TEST_F(TimeMachineTest, AMomentThatDoesNotReadIsLoggedOnceAndCountsFromNow) {
    engine::Engine::current().settings().SetString(PlayerData::kTimeKey, "soon");
    // The first check replaces the unreadable text with the present moment. The second therefore
    // finds a readable one and is refused for pacing, which is why the error appears once.
    EXPECT_FALSE(Allowed());
    EXPECT_FALSE(Allowed());
    EXPECT_EQ(Count(engine::LogLevel::Error, "\"soon\""), 1);
    engine::WallClock::AdvanceFake(600);
    EXPECT_TRUE(Allowed());
}

}  // namespace
}  // namespace game
