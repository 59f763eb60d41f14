#pragma once

#include <vector>

#include "engine/api.h"
#include "game/flow/game_state.h"
#include "game/foundation/rezo_instance_example.h"
#include "game/foundation/run_event.h"
#include "game/foundation/run_value.h"

namespace game {

/// Holds the one game state of the process, runs what belongs to entering or setting a state,
/// and tells the listeners of every change.
class GameEvent : public RezoInstanceExample<GameEvent> {
public:
    /// Raised with the new state when it changes, before it is stored: a listener that reads
    /// `GameStatus()` still sees the previous state.
    static inline RunEvent<GameState> OnStatus;

    /// Set when the win sequence starts, so it runs once per level; cleared on game scene entry.
    bool winStarted = false;

    /// The current state, the same whatever `GameEvent` object is asked.
    GameState GameStatus() const { return gameStatus.get(); }
    /// Entry action (when the state changes), listeners (likewise), repeat action (always),
    /// then stores `value`. No transition is refused.
    void setGameStatus(GameState value);

    /// The automatic advert after a level, at most one per ten minutes of local time. It
    /// grants nothing, and it never covers a dialog that waits for the player's answer.
    void showAds();

    /// The win: the caption, every ball drops, the balls left in the launcher fly off as a
    /// bonus, the progress is stored, the win banner, then the win panel.
    engine::Coroutine WinAction();
    /// The loss: the caption, then the offer to continue unless moves came back meanwhile.
    engine::Coroutine LoseAction();
    /// Shows where to touch to aim and fire, half a second into the play banner.
    engine::Coroutine ShowTutorial();
    /// A second after a dialog that continues the level has closed, play resumes.
    engine::Coroutine WaitAfterClose();

    /// Passes of the bonus launch that may find nothing to launch while moves remain before
    /// the launch ends: a launcher that cannot refill must not hold the win for ever.
    static constexpr int kIdleBonusPasses = 3;

private:
    // One transition: entry action and listeners on a change, the repeat action, the store.
    void Transition(GameState value);
    void RunEntryAction(GameState value);
    void RunRepeatAction(GameState value);

    // One hook per state action; virtual so that a subclass can watch the order.
    /// After a won level: the congratulation once the last level is won.
    virtual void EnterLevel();
    virtual void EnterOutOfMoves();
    virtual void EnterGameOver();
    virtual void EnterGameWinProccess();
    /// The tutorial on level 1.
    virtual void EnterGamePlayBanner();
    /// Readies the launcher.
    virtual void RepeatGamePlaying();
    virtual void RepeatWaitAfterClose();

    // The bonus launch of the win: every ball left in the launcher flies off once.
    engine::Coroutine LaunchBonusBalls();
    // Stores "Won", the level's best stars and score, and opens the next level.
    void StoreProgress();

    // One value for the whole run, not one per object.
    static inline RunValue<GameState> gameStatus{GameState::Loading};
    // States set while a transition runs, and whether one runs.
    static inline RunValue<std::vector<GameState>> waiting{{}};
    static inline RunValue<bool> transitioning{false};
};

/// The state of the scene's `GameEvent`; `Loading` when there is none.
GameState CurrentGameState();
/// Sets the state through the scene's `GameEvent`; nothing when there is none.
void SetGameState(GameState state);

}  // namespace game
