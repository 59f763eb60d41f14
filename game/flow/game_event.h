#pragma once

#include "engine/api.h"
#include "game/flow/game_state.h"
#include "game/foundation/rezo_instance_example.h"

namespace game {

/// Holds the one game state of the process, runs what belongs to entering or setting a state,
/// and tells the listeners of every change.
class GameEvent : public RezoInstanceExample<GameEvent> {
public:
    /// Raised with the new state when it changes, before it is stored: a listener that reads
    /// `GameStatus()` still sees the previous state.
    static inline engine::Event<GameState> OnStatus;

    /// Set when the win sequence starts, so it runs once per level; cleared on game scene entry.
    bool winStarted = false;

    /// The current state, the same whatever `GameEvent` object is asked.
    GameState GameStatus() const { return gameStatus; }
    /// Entry action (when the state changes), listeners (likewise), repeat action (always),
    /// then stores `value`. No transition is refused.
    void setGameStatus(GameState value);

private:
    void RunEntryAction(GameState value);
    void RunRepeatAction(GameState value);

    // One hook per state action, empty until its sequence is written; virtual so that a
    // subclass can watch the order.
    virtual void EnterLevel() {}            // congratulation after the last map level goes here
    virtual void EnterOutOfMoves() {}       // LoseAction starts here
    virtual void EnterGameOver() {}         // game-over sound and ResetBoosts go here
    virtual void EnterGameWinProccess() {}  // ResetBoosts, then WinAction unless winStarted
    virtual void EnterGamePlayBanner() {}   // ShowTutorial on level 1 starts here
    virtual void RepeatGamePlaying() {}     // the launcher's ReadyShoot goes here
    virtual void RepeatWaitAfterClose() {}  // the WaitAfterClose resume sequence starts here

    // One value for the whole process, not one per object.
    static inline GameState gameStatus = GameState::Loading;
};

}  // namespace game
