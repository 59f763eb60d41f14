#pragma once

#include <string>

#include "engine/api.h"

namespace game {

/// Brings lives back over real time: while fewer than the cap are held, one comes back every
/// period, and time the game spent away (closed or in the background) is credited when the
/// countdown starts again. The countdown lives in the stored record, so other panels show the
/// same one; this component shows it on the text widget of its own object.
///
/// Rules that keep a life at one period:
/// - time away is owed only from the last moment the countdown ran or was credited: the stored
///   exit moment follows the running countdown (to the second) and is set when it stops;
/// - time away with full lives earns nothing, and a life lost in play starts a full period;
/// - an exit moment that does not read, or one in the future (a clock set back), credits nothing.
class LifesTimer : public engine::Behaviour {
public:
    /// Shown while lives are full.
    static constexpr const char* kFullText = "   Full";

    /// The regeneration period in seconds, taken from the player data store at start.
    float TotalTimeForRestLife = 900;
    /// The countdown is running.
    bool startTimer = false;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Credits the time since the stored exit moment. False when that refilled every life (the
    /// countdown then stays stopped), true when the countdown should run.
    bool CheckPassedTime();
    /// Takes `tick` seconds off the countdown; below one second left, one life comes back and a
    /// new period starts.
    void TimeCount(float tick);
    /// Starts a full period.
    void ResetTimer();

    /// The countdown as shown: "mm:ss", or "hh:mm:ss" when the period counts hours; each part
    /// floored and printed with at least two digits.
    static std::string CountdownText(float rest, bool withHours);

private:
    void Display();
    /// Stores now as the moment the countdown stopped.
    void StoreExitMoment();

    engine::Ref<engine::Text> text;
    /// Time away may be owed: set when the countdown comes back (enabling, return from the
    /// background), cleared by the first frame that settles it.
    bool awayOwed = false;
    bool paused = false;
    /// The last moment this timer stored as the exit while counting; the store is written only
    /// when the second changes.
    engine::DateTime counted;
};

}  // namespace game
