#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "game/bot/bot_board.h"

namespace game {

/// Follows a fired ball over a `BotBoard` the way the physics moves it: straight at the shot
/// speed, one fixed step at a time, turned at the side walls, stopped at the end of the first
/// step whose sweep touches a board ball or the top border; then snapped as a landing snaps.
class ShotPredictor {
public:
    struct Landing {
        /// The cell the ball takes; -1 when it finds none (it drops) or flies off the top.
        int cell = -1;
        /// That cell's row and column; -1 without a cell.
        int32_t row = -1;
        int32_t col = -1;
        /// The ball it stopped on, by index; -1 at the top border or in the air.
        int hit = -1;
        /// Where it stopped.
        engine::Vector2 stop;
        /// It stopped at all (and did not leave the playfield).
        bool stopped = false;
        bool offWall = false;
    };

    /// `flightRadius` is the fired ball's contact radius, `step` the fixed time step.
    ShotPredictor(const BotBoard& board, float flightRadius, float step);

    /// The landing of a ball leaving `from` along the unit direction `dir`.
    Landing Predict(engine::Vector2 from, engine::Vector2 dir) const;
    /// The free cell a ball stopped at `stop` takes; with `hitBall` the boxes under the first
    /// row answer too, as a landing on a ball switches them on. The cells of the balls marked
    /// in `broken` (stones the flight broke) are free.
    int Snap(engine::Vector2 stop, bool hitBall, const std::vector<char>& broken = {}) const;

private:
    // The first shape the sweep from `a` to `b` touches: a ball's index, -2 for the top border,
    // -1 for none. Balls marked in `gone` are passed.
    int FirstTouch(engine::Vector2 a, engine::Vector2 b, const std::vector<char>& gone) const;

    const BotBoard& board_;
    float radius_;
    float step_;
    bool round_;
    // Below this height a fired ball touches nothing: the whole flight up to the board is free.
    float lowest_;
};

}  // namespace game
