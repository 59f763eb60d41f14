#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

/// What the game is doing right now. The numbers are stable.
enum class GameState : int32_t {
    Loading = 0,  ///< before anything is set
    Level = 1,
    GameStart = 2,
    GamePlaying = 3,
    OutOfMoves = 4,
    GameOver = 5,
    GameFailedBanner = 6,
    GamePause = 7,
    GameWinProccess = 8,
    GameWinBanner = 9,
    GameWinMenu = 10,
    WaitForPopup = 11,
    WaitAfterClose = 12,
    BlockedGame = 13,
    GameTutorial = 14,
    GamePlayBanner = 15,
    WaitForTarget = 16,
};

/// Names by number.
inline constexpr std::array<std::string_view, 17> kGameStateNames = {
    "Loading",         "Level",         "GameStart",        "GamePlaying",
    "OutOfMoves",      "GameOver",      "GameFailedBanner", "GamePause",
    "GameWinProccess", "GameWinBanner", "GameWinMenu",      "WaitForPopup",
    "WaitAfterClose",  "BlockedGame",   "GameTutorial",     "GamePlayBanner",
    "WaitForTarget",
};

/// The state's name; empty for a number outside the table.
constexpr std::string_view ToString(GameState state) {
    auto i = static_cast<int32_t>(state);
    return i >= 0 && i < static_cast<int32_t>(kGameStateNames.size()) ? kGameStateNames[i]
                                                                      : std::string_view{};
}

/// The state of that name; false (leaving `out` alone) for an unknown name.
constexpr bool FromName(std::string_view name, GameState& out) {
    for (size_t i = 0; i < kGameStateNames.size(); ++i) {
        if (kGameStateNames[i] == name) {
            out = static_cast<GameState>(i);
            return true;
        }
    }
    return false;
}

}  // namespace game
