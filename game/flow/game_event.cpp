#include "game/flow/game_event.h"

namespace game {

void GameEvent::setGameStatus(GameState value) {
    if (value != gameStatus) {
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

}  // namespace game
