#include "game/flow/lifes_timer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/flow/data_manager.h"

namespace game {
namespace {

DataManager& Data() {
    return *DataManager::Instance();
}

/// The text an exit moment is stored as; it reads back to the second.
std::string MomentText(const engine::DateTime& moment) {
    return moment.ToString();
}

}  // namespace

void LifesTimer::Start() {
    text = GetComponent<engine::Text>();
    auto& data = Data();
    TotalTimeForRestLife = data.TotalTimeForRestLifeHours() * 60 * 60 +
                           data.TotalTimeForRestLifeMin() * 60 + data.TotalTimeForRestLifeSec();
}

void LifesTimer::OnEnable() {
    startTimer = false;
    awayOwed = true;
}

void LifesTimer::OnDisable() {
    // In the background the exit moment is already stored; a later one would lose that time.
    if (!paused && startTimer) StoreExitMoment();
    startTimer = false;
}

void LifesTimer::OnApplicationPause(bool pausing) {
    if (pausing) {
        StoreExitMoment();
    } else {
        awayOwed = true;
    }
    paused = pausing;
    startTimer = false;
}

void LifesTimer::OnApplicationQuit() {
    StoreExitMoment();
}

void LifesTimer::Update() {
    // The background is credited on the return, from the stored exit moment.
    if (paused) return;
    auto& data = Data();
    // Real seconds: lives come back while the game is paused too.
    const float tick = engine::Time::unscaledDeltaTime();
    if (data.lifes() >= data.CapOfLife) {
        // Nothing comes back while full, so time away with full lives earns nothing either.
        startTimer = false;
        awayOwed = false;
    } else if (startTimer) {
        TimeCount(tick);
    } else if (awayOwed) {
        awayOwed = false;
        if (CheckPassedTime()) {
            startTimer = true;
            TimeCount(tick);
        }
    } else {
        // A life lost in play: the next one takes a whole period.
        ResetTimer();
        startTimer = true;
        TimeCount(tick);
    }
    // Counted up to now: a run that ends without its exit hooks (killed, crashed) must not have
    // its own time credited again as time away. The stored text moves once a second.
    if (startTimer) {
        const engine::DateTime now = engine::WallClock::Now();
        if (now != counted) {
            counted = now;
            data.setDateOfExit(MomentText(now));
        }
    }
    Display();
}

bool LifesTimer::CheckPassedTime() {
    auto& data = Data();
    const engine::DateTime now = engine::WallClock::Now();
    std::string stored = data.DateOfExit();
    if (stored.empty() || stored == MomentText(engine::DateTime::MinValue())) {
        stored = MomentText(now);
        data.setDateOfExit(stored);
    }
    std::optional<engine::DateTime> exit = engine::DateTime::Parse(stored);
    if (!exit) {
        engine::Log::Error(fmt::format(
            "LifesTimer: the exit moment \"{}\" is not a date; counting from now", stored));
        exit = now;
    }
    // A moment in the future means the clock was set back: there is nothing to credit.
    const double elapsed = std::max(0.0, now.SecondsSince(*exit));
    // Credited up to now: a later catch-up in this run must not count the same time again.
    data.setDateOfExit(MomentText(now));

    const float missing = static_cast<float>(data.CapOfLife - data.lifes());
    if (elapsed > TotalTimeForRestLife * missing) {
        data.RestoreLifes();
        data.setRestLifeTimer(0);
        return false;
    }
    TimeCount(static_cast<float>(elapsed));
    return true;
}

void LifesTimer::TimeCount(float tick) {
    auto& data = Data();
    // Never more than one period: a countdown grown by an old clock change is cut back.
    if (data.RestLifeTimer() <= 0 || data.RestLifeTimer() > TotalTimeForRestLife) ResetTimer();
    data.setRestLifeTimer(data.RestLifeTimer() - tick);
    if (data.RestLifeTimer() <= 1 && data.lifes() < data.CapOfLife) {
        data.AddLife(1);
        ResetTimer();
    }
}

void LifesTimer::ResetTimer() {
    Data().setRestLifeTimer(TotalTimeForRestLife);
}

std::string LifesTimer::CountdownText(float rest, bool withHours) {
    const double r = rest;
    if (withHours) {
        const double h = std::floor(r / 3600);
        const double m = std::floor((r - 3600 * h) / 60);
        const double s = std::floor(r - 3600 * h - 60 * m);
        return fmt::format("{:02.0f}:{:02.0f}:{:02.0f}", h, m, s);
    }
    const double m = std::floor(r / 60);
    const double s = std::floor(r - 60 * m);
    return fmt::format("{:02.0f}:{:02.0f}", m, s);
}

void LifesTimer::Display() {
    auto& data = Data();
    if (data.lifes() >= data.CapOfLife) {
        if (text) text->text = kFullText;
        return;
    }
    const std::string shown =
        CountdownText(data.RestLifeTimer(), data.TotalTimeForRestLifeHours() > 0);
    if (text) {
        text->setEnabled(true);
        text->text = shown;
    }
    data.timeForReps = shown;
}

void LifesTimer::StoreExitMoment() {
    Data().setDateOfExit(MomentText(engine::WallClock::Now()));
}

}  // namespace game
