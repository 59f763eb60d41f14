#pragma once

#include <cstdint>

#include "engine/api.h"
#include "game/foundation/rezo_instance_example.h"

namespace game {

/// The board controller: the grid origin, and the owner of the turn's combo count and score
/// multiplier. Only what the balls need so far; the turn cycle (reading touches, firing,
/// clearing, ending the turn, moving the board) completes it.
class GameController : public RezoInstanceExample<GameController> {
public:
    /// Balls destroyed since the turn began.
    int32_t ComboCount() const { return _ComboCount; }
    /// Plays the combo sound for a positive count and quadruples the score from the sixth ball
    /// on; zero or less puts the multiplier back to 1.
    void setComboCount(int32_t value);

    static void Fields(engine::FieldList<GameController>& f) {
        f("countOfPreparedToDestroy", &GameController::countOfPreparedToDestroy);
    }

    /// The multiplier applied to every destroyed ball's score: 1, or 4 from the sixth ball on.
    int32_t doubleScore = 1;
    /// Stretches the wait at the end of a turn; set in the scene description.
    int32_t countOfPreparedToDestroy = 0;

private:
    int32_t _ComboCount = 0;
};

}  // namespace game
