// Lives come back over real time: one per period while fewer than the cap are held, with credit
// for time away measured on the wall clock (faked here).

#include "game/flow/lifes_timer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/api.h"
#include "game/flow/data_manager.h"
#include "game/foundation/dont_destroy.h"
#include "game/foundation/prefab_path.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/game_fixture.h"

namespace game {
namespace {

constexpr float kPeriod = 960;
const engine::DateTime kNoon{2026, 3, 1, 12, 0, 0};

class LifesTimerTest : public testing::GameFixture {
protected:
    LifesTimerTest() {
        data = DataManager::Instance();
        data->Init();
        engine::WallClock::SetFake(kNoon);
    }
    ~LifesTimerTest() override { engine::WallClock::ClearFake(); }

    /// Starts the game: a timer on an object with a text, through its first frame (of no time).
    void Open() {
        object = engine::CreateGameObject("LifesTimer");
        text = object->AddComponent<engine::Text>();
        timer = object->AddComponent<LifesTimer>();
        engine.Step(0);
    }
    /// Quits the game the way the engine does: the quit event, then the objects go.
    void Close() {
        engine.world().ApplicationQuit();
        engine::Destroy(object);
        engine.Step(0);
    }
    /// Plays `seconds` in frames of a quarter second, the wall clock moving with the frames.
    void Play(double seconds) {
        for (double left = seconds; left > 1e-9; left -= 0.25) {
            engine::WallClock::AdvanceFake(0.25);
            engine.Step(0.25f);
        }
    }
    /// The game in the background for `seconds` of wall-clock time (frames still run).
    void Background(double seconds) {
        engine::Application::SetPaused(true);
        engine.Step(0);
        for (int i = 0; i < 8; ++i) {
            engine::WallClock::AdvanceFake(seconds / 8);
            engine.Step(0.25f);
        }
        engine::Application::SetPaused(false);
        engine.Step(0);
    }
    /// A record left by an earlier run that ended at noon, and `away` seconds on the clock since.
    void Left(int lifes, float rest, double away) {
        data->setLifes(lifes);
        data->setRestLifeTimer(rest);
        data->setDateOfExit(kNoon.ToString());
        engine::WallClock::AdvanceFake(away);
    }
    std::string Shown() const { return text ? text->text : "<no text>"; }

    DataManager* data = nullptr;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Text> text;
    engine::Ref<LifesTimer> timer;
};

TEST_F(LifesTimerTest, AFreshInstallationShowsFullAndCreditsNothing) {
    Open();
    EXPECT_FLOAT_EQ(timer->TotalTimeForRestLife, kPeriod);  // 15 minutes and 60 seconds
    EXPECT_EQ(Shown(), "   Full");
    EXPECT_EQ(data->lifes(), 5);
    EXPECT_FLOAT_EQ(data->RestLifeTimer(), 0);
    Play(1000);
    EXPECT_EQ(data->lifes(), 5);
    EXPECT_FALSE(timer->startTimer);
}

TEST_F(LifesTimerTest, ALifeLostAtFullLivesComesBackAfterOnePeriodNotAtOnce) {
    // The last run ended a day ago with full lives; this one has been played for a minute.
    Left(5, 0, 24 * 3600);
    Open();
    Play(60);
    data->SpendLife(1);
    engine.Step(0);
    EXPECT_EQ(data->lifes(), 4);
    EXPECT_EQ(Shown(), "16:00");
    Play(958);
    EXPECT_EQ(data->lifes(), 4);
    EXPECT_EQ(Shown(), "00:02");
    Play(1);  // one second left: the life comes
    EXPECT_EQ(data->lifes(), 5);
    EXPECT_EQ(Shown(), "   Full");

    // Lost again later in the run, after the countdown had nothing to do: again a whole period.
    Play(300);
    data->SpendLife(1);
    Play(958);
    EXPECT_EQ(data->lifes(), 4);
    Play(1);
    EXPECT_EQ(data->lifes(), 5);
}

TEST_F(LifesTimerTest, TheCountdownGoesOnWhileTheGameIsPaused) {
    Left(5, 0, 24 * 3600);
    Open();
    data->SpendLife(1);
    engine.Step(0);
    engine::Time::setTimeScale(0);  // the pause dialog freezes the board
    Play(600);
    engine::Time::setTimeScale(1);
    EXPECT_EQ(Shown(), "06:00");
}

TEST_F(LifesTimerTest, TimeAwayWithFullLivesEarnsNothing) {
    Open();
    Close();
    engine::WallClock::AdvanceFake(3 * 3600);
    Open();
    data->SpendLife(2);
    Play(958);
    EXPECT_EQ(data->lifes(), 3);
    Play(1);
    EXPECT_EQ(data->lifes(), 4);
}

TEST_F(LifesTimerTest, FourLivesLostAndTwoPeriodsClosedBringOneLifeBack) {
    Open();
    data->SpendLife(4);
    Play(10);
    ASSERT_FLOAT_EQ(data->RestLifeTimer(), kPeriod - 10);
    Close();
    engine::WallClock::AdvanceFake(2 * kPeriod);
    Open();
    // Below four periods nothing refills: the whole absence comes off the countdown at once and
    // credits one life, the rest is not carried over.
    EXPECT_EQ(data->lifes(), 2);
    EXPECT_FLOAT_EQ(data->RestLifeTimer(), kPeriod);
    EXPECT_EQ(Shown(), "16:00");

    // The time is credited once: closing and opening again at once brings nothing more.
    Close();
    Open();
    EXPECT_EQ(data->lifes(), 2);
    EXPECT_FLOAT_EQ(data->RestLifeTimer(), kPeriod);
}

struct Absence {
    const char* name;
    int lifes;
    float rest;
    double away;  // negative: the exit moment lies ahead, the clock was set back
    int lifesAfter;
    float restAfter;
};

class LifesTimerAbsence : public LifesTimerTest, public ::testing::WithParamInterface<Absence> {};

TEST_P(LifesTimerAbsence, IsCreditedWhenTheGameOpens) {
    const Absence& a = GetParam();
    Left(a.lifes, a.rest, a.away);
    Open();
    EXPECT_EQ(data->lifes(), a.lifesAfter);
    EXPECT_FLOAT_EQ(data->RestLifeTimer(), a.restAfter);
    // Credited up to now (with full lives nothing is owed, so nothing is touched).
    if (a.lifes < 5) {
        EXPECT_EQ(data->DateOfExit(), engine::WallClock::Now().ToString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifesTimerAbsence,
    ::testing::Values(Absence{"Short", 3, 500, 400, 3, 100},
                      // The clock reads whole seconds: 499 s leave one second, which credits.
                      Absence{"AlmostTheRest", 3, 500, 499.5, 4, kPeriod},
                      Absence{"LongerThanTheRest", 3, 500, 1500, 4, kPeriod},
                      Absence{"JustUnderTwoPeriods", 3, 500, 1919, 4, kPeriod},
                      Absence{"MoreThanTheMissingPeriods", 3, 500, 1921, 5, 0},
                      Absence{"ClockSetBack", 3, 500, -7200, 3, 500},
                      // A countdown grown past the period by an old clock change is cut back.
                      Absence{"ClockSetBackLongAgo", 3, 5000, -7200, 3, kPeriod},
                      Absence{"NoneWithFullLives", 5, 0, 1e6, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifesTimerTest, TheBackgroundIsCreditedOnTheReturnOnly) {
    Open();
    data->SpendLife(1);
    Play(100);
    Background(400);
    EXPECT_FLOAT_EQ(data->RestLifeTimer(), kPeriod - 500);
    EXPECT_EQ(data->lifes(), 4);

    // A clock set back while away credits nothing and leaves the countdown where it was.
    Background(-3600);
    EXPECT_FLOAT_EQ(data->RestLifeTimer(), kPeriod - 500);
    EXPECT_EQ(Shown(), "07:40");
    Play(459);
    EXPECT_EQ(data->lifes(), 5);
}

TEST_F(LifesTimerTest, AnExitMomentThatDoesNotReadCountsFromNow) {
    Left(3, 500, 0);
    data->setDateOfExit("the day before yesterday");
    Open();
    EXPECT_EQ(Count(engine::LogLevel::Error, "the day before yesterday"), 1);
    EXPECT_EQ(data->lifes(), 3);
    EXPECT_FLOAT_EQ(data->RestLifeTimer(), 500);
    EXPECT_EQ(data->DateOfExit(), kNoon.ToString());

    // Stored again as a date, it reads from then on.
    Background(100);
    EXPECT_FLOAT_EQ(data->RestLifeTimer(), 400);
    EXPECT_EQ(Count(engine::LogLevel::Error, "is not a date"), 1);
}

TEST_F(LifesTimerTest, ANewRecordCountsFromTheFirstCatchUp) {
    // Lives below the cap and no exit moment yet: the moment is set now and nothing is credited.
    data->setLifes(4);
    Open();
    EXPECT_EQ(data->DateOfExit(), kNoon.ToString());
    EXPECT_EQ(data->lifes(), 4);
    EXPECT_EQ(Shown(), "16:00");
    EXPECT_EQ(data->timeForReps, "16:00");
    Play(0.5);
    EXPECT_EQ(Shown(), "15:59");
}

struct Countdown {
    float rest;
    bool withHours;
    const char* shown;
};

TEST(LifesTimerCountdown, FloorsEachPartAndPadsItToTwoDigits) {
    for (const Countdown& c : {Countdown{960, false, "16:00"}, Countdown{959.5f, false, "15:59"},
                               Countdown{61, false, "01:01"}, Countdown{1.5f, false, "00:01"},
                               Countdown{0, false, "00:00"}, Countdown{3725.9f, true, "01:02:05"},
                               Countdown{600, true, "00:10:00"}})
        EXPECT_EQ(LifesTimer::CountdownText(c.rest, c.withHours), c.shown) << c.rest;
}

/// The shipped game from its start scene.
class LifesTimerInTheGame : public testing::FlowTest {
protected:
    LifesTimerInTheGame() : FlowTest("", PrefabPath::SCENE_MENU) {}
};

TEST_F(LifesTimerInTheGame, CountsDownOnTheMenuAndInTheLevel) {
    ASSERT_TRUE(loaded);
    auto* data = DataManager::Instance();
    data->SpendLife(1);
    engine.Step(1.0f / 60);
    EXPECT_LT(data->RestLifeTimer(), 960);
    EXPECT_GT(data->RestLifeTimer(), 959);

    const float before = data->RestLifeTimer();
    Manager()->ChangeScene(PrefabPath::SCENE_GAME);
    ASSERT_GT(StepUntil([] {
                  return engine::SceneManager::activeSceneName() == PrefabPath::SCENE_GAME &&
                         !Covered();
              }),
              0);
    const auto timers = engine::FindObjectsOfType<LifesTimer>();
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_TRUE(timers[0]->GetComponent<DontDestroy>());
    EXPECT_LT(data->RestLifeTimer(), before);
    EXPECT_EQ(data->lifes(), 4);
}

}  // namespace
}  // namespace game
