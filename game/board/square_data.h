#pragma once

#include <cstdint>
#include <string>

#include "engine/api.h"

namespace game {

class BallBase;

/// One cell of the grid. A ball on the board always sits on exactly one cell.
class SquareData : public engine::Behaviour {
public:
    /// Takes the cell's own box and name.
    void Awake() override;

    /// The ball on the cell; none when it is free.
    BallBase* Busy() const { return busy.get(); }
    /// Occupying fits the ball's edge box first, and draws the centre piece above its cluster;
    /// none just frees the cell.
    void setBusy(BallBase* ball);
    /// Widens the box of a ball that stands beside a side wall, towards the wall, where the
    /// row's shift leaves half a cell of gap.
    void setupCollider(BallBase& ball) const;

    /// 0 for even rows, the odd-row shift otherwise.
    float offset = 0;
    int32_t row = 0;
    int32_t col = 0;
    /// Set in the scene description; the grid does not use it.
    engine::Ref<engine::GameObject> aim_boost_effect;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    std::string thisName;

private:
    engine::Ref<BallBase> busy;
};

}  // namespace game
