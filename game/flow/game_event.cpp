/*
 * Runs the game's state changes one at a time through a queue. setGameStatus queues the state, and
 * the outermost call works the queue off, passing each value to Transition. That runs the entry
 * action and listeners on a change, then the repeat action, and stores the value last. The longer
 * reactions, such as the win and the loss, are started as coroutines.
 */
#include "game/flow/game_event.h"

#include <string>
#include <utility>
#include <vector>

#include "game/flow/data_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/shooting/boost_manager.h"
#include "game/shooting/shoot_controller.h"

namespace game {

GameState CurrentGameState() {
    auto events = GameEvent::Instance();
    return events ? events->GameStatus() : GameState::Loading;
}

void SetGameState(GameState state) {
    if (auto events = GameEvent::Instance()) events->setGameStatus(state);
}

void GameEvent::setGameStatus(GameState value) {
    // A state set from inside an entry action or a listener waits for the transition under
    // way to store its value, and then lands after it, in the order set.
    std::vector<GameState> queued = waiting.get();
    queued.push_back(value);
    waiting = std::move(queued);
    // A nested call returns with its state only queued, so GameStatus() read right after it still
    // gives the old one; the outer loop below picks it up.
    if (transitioning.get()) return;
    transitioning = true;
    while (!waiting.get().empty()) {
        std::vector<GameState> rest = waiting.get();
        const GameState next = rest.front();
        rest.erase(rest.begin());
        // The shortened queue is stored before the transition runs, so states set during it are
        // appended to what is left and not overwritten.
        waiting = std::move(rest);
        Transition(next);
    }
    transitioning = false;
}

void GameEvent::Transition(GameState value) {
    // Setting GamePlaying while already playing skips the entry action and listeners but still
    // readies the launcher through the repeat action.
    if (value != gameStatus.get()) {
        RunEntryAction(value);
        OnStatus.Invoke(value);
    }
    RunRepeatAction(value);
    gameStatus = value;
}

void GameEvent::RunEntryAction(GameState value) {
    switch (value) {
        case GameState::Level:
            EnterLevel();
            break;
        case GameState::OutOfMoves:
            EnterOutOfMoves();
            break;
        case GameState::GameOver:
            EnterGameOver();
            break;
        case GameState::GameWinProccess:
            EnterGameWinProccess();
            break;
        case GameState::GamePlayBanner:
            EnterGamePlayBanner();
            break;
        default:
            break;
    }
}

void GameEvent::RunRepeatAction(GameState value) {
    switch (value) {
        case GameState::GamePlaying:
            RepeatGamePlaying();
            break;
        case GameState::WaitAfterClose:
            RepeatWaitAfterClose();
            break;
        default:
            break;
    }
}

namespace {

std::string LevelName() {
    return "level " + std::to_string(DataManager::Instance()->currentLevel());
}

}  // namespace

void GameEvent::EnterOutOfMoves() {
    engine::Log::Info("GameEvent: " + LevelName() +
                      " lost: no move left and the target incomplete (OutOfMoves)");
    StartCoroutine(LoseAction(), "LoseAction");
}

void GameEvent::EnterGameOver() {
    if (auto sound = SoundManager::Instance())
        sound->PlayPlayerSound(PrefabPath::AUDIO_CLIP_GAMEFAIL);
    BoostManager::Instance()->ResetBoosts();
}

void GameEvent::EnterGameWinProccess() {
    BoostManager::Instance()->ResetBoosts();
    // Boosts are reset on every entry, but the sequence starts once: WinAction raises this flag
    // itself when it begins.
    if (winStarted) return;
    engine::Log::Info("GameEvent: " + LevelName() +
                      " won: the target is complete (GameWinProccess)");
    StartCoroutine(WinAction(), "WinAction");
}

void GameEvent::RepeatGamePlaying() {
    if (auto shooter = ShootController::Instance()) shooter->ReadyShoot();
}

void GameEvent::RepeatWaitAfterClose() {
    // As a repeat action this starts a new delayed resume each time the state is set, even when it
    // is already current.
    StartCoroutine(WaitAfterClose(), "WaitAfterClose");
}

}  // namespace game
