#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/api.h"
#include "game/bot/level_result.h"
#include "game/bot/shot_planner.h"

namespace game {

class BallBase;

/// The bot: plays the level of the game scene through the player's own input, one injected
/// pointer event per frame. It dismisses the dialogs in its way, aims and fires, swaps, takes a
/// full power or a boost charge when that scores better, and notes how the level ended.
class AutoPlayer {
public:
    /// Counts the shots fired from now on.
    AutoPlayer();

    /// Looks at the game and injects the input of the coming frame; call once before every
    /// frame.
    void Tick();
    /// Set once the level has ended (or cannot be played).
    const std::optional<LevelResult>& result() const { return result_; }
    int shots() const { return shots_; }
    /// Landings seen after the bot's shots, and those on the cell it predicted.
    int landingsSeen() const { return landingsSeen_; }
    int landingsPredicted() const { return landingsPredicted_; }

    /// The shot the bot would fire now with the current and the next ball; none while it cannot
    /// shoot or no aim lands.
    std::optional<ShotPlanner::Shot> Plan() const;
    /// Where the finger goes for a world point, and what the game reads back from there.
    static engine::Vector2 ScreenOf(engine::Vector2 world);
    static engine::Vector2 WorldOf(engine::Vector2 screen);
    /// Where a finger may aim: the controller's band, between the screen's sides.
    static ShotPlanner::Reach FingerReach();

private:
    struct Press {
        engine::Vector2 screen;
        bool down = false;
    };
    /// The ball in the catapult, arrived and ready; none otherwise.
    static BallBase* Loaded();
    /// Play waits for a shot: state, arrived balls, no cover in the way, the board at rest.
    bool ReadyToShoot() const;
    /// Counts the frames the board has stood still (a turning board eases on after a shot).
    void WatchBoard();
    /// Queues a tap on an interface element.
    void Tap(engine::GameObject& element);
    /// Taps the button of a shown dialog that stands in the way; true when it did.
    bool Dismiss();
    /// Taps a full power button when its power makes a better shot than the plain one.
    bool TakePower(const ShotPlanner::Shot& plain);
    /// Taps a boost button (rainbow or dart) that has a charge, when the plain shot makes no
    /// progress and the boost would.
    bool TakeBoost(const ShotPlanner::Shot& plain);
    void Fire(const ShotPlanner::Shot& shot);
    void Fire(engine::Vector2 finger);
    /// Compares where the last shot landed with where it was predicted to.
    void CheckLanding();
    void Finish(LevelResult::Outcome outcome);

    std::deque<Press> presses_;
    std::optional<LevelResult> result_;
    engine::Subscription threw_;
    int shots_ = 0;
    bool inGame_ = false;
    // Frames left for a tapped dialog or button to answer.
    int tapWait_ = 0;
    // A swap was tapped: the shot chosen waits for this ball to arrive in the catapult.
    engine::Ref<BallBase> swapTo_;
    std::optional<ShotPlanner::Shot> afterSwap_;
    int swapWait_ = 0;
    // The ball of the last shot and the cell predicted for it (row, column; row -1: none).
    engine::Ref<BallBase> fired_;
    std::pair<int32_t, int32_t> predicted_{-1, -1};
    int restFrames_ = 0;
    // Frames spent in the game scene without a board.
    int boardless_ = 0;
    std::optional<std::pair<engine::Vector3, float>> boardPose_;
    int landingsSeen_ = 0;
    int landingsPredicted_ = 0;
};

}  // namespace game
