#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/api.h"
#include "game/board/creator_ball.h"
#include "game/foundation/rezo_instance_example.h"

namespace game {

class BallBase;
class SquareData;

/// The board controller: the grid origin and builder, the owner of the turn's combo count and
/// score multiplier, and the sequences that clear groups and end a turn. Reading touches,
/// firing and the board's movement come with the turn cycle.
class GameController : public RezoInstanceExample<GameController> {
public:
    /// Makes the grid builder with this object as the origin.
    void Awake() override;

    /// Balls destroyed since the turn began.
    int32_t ComboCount() const { return _ComboCount; }
    /// Plays the combo sound for a positive count and quadruples the score from the sixth ball
    /// on; zero or less puts the multiplier back to 1.
    void setComboCount(int32_t value);

    /// The grid builder; made when the object is created.
    creatorBall* creatorball() const { return creatorball_.get(); }
    /// A fresh grid builder on this origin, for a board built again.
    creatorBall& renewCreatorball();
    /// The container of the board balls: the field, else the scene object "BallParent".
    engine::Transform* ballsParent();

    /// Destroys one ball outright, with a spark for a lit one.
    void DestroySingle(engine::GameObject& obj, float speed);
    /// Clears a group (stones are hit, a special piece goes off); an empty list ends the turn.
    void DestroyBall(std::vector<engine::Ref<BallBase>> balllist);
    /// Clears the balls one by one, 0.05 s apart, then ends the turn.
    engine::Coroutine destroyDelay(std::vector<engine::Ref<BallBase>> balllis);
    /// Ends the turn: drops every cluster no longer held, moves the board, gives control back.
    engine::Coroutine SeekAndDestroyAloneBall();
    /// Starts `SeekAndDestroyAloneBall`; what the clearing sequences and the powers call.
    void EndTurn();
    /// Drops the listed balls that still exist.
    void fallBalls(const std::vector<engine::Ref<BallBase>>& b);
    /// Drops every ball on the board (the win sequence).
    void fallAllBall();
    /// The combo caption for six or more balls.
    void showTips(int32_t count);
    /// Switches every cell box on, as a landing does.
    void openGridCollider();
    /// Switches the boxes below row 0 off again once `seconds` have passed.
    void OffGridCollidersAfter(double seconds);
    /// Switches on the boxes of the cells next to the square, and its own.
    void openColliderAroundSquare(SquareData& square);
    /// Moves the board so that its lowest ball stands at a fixed height. The board's movement
    /// belongs to the turn cycle, which completes this; until then the board stays where it is.
    virtual void MoveUpDownForBall() {}

    static void Fields(engine::FieldList<GameController>& f) {
        f("countOfPreparedToDestroy", &GameController::countOfPreparedToDestroy)(
            "BallsParent", &GameController::BallsParent)("TopBorder", &GameController::TopBorder);
    }

    /// The multiplier applied to every destroyed ball's score: 1, or 4 from the sixth ball on.
    int32_t doubleScore = 1;
    /// Stretches the wait at the end of a turn; set in the scene description.
    int32_t countOfPreparedToDestroy = 0;
    engine::Ref<engine::Transform> BallsParent;
    engine::Ref<engine::GameObject> TopBorder;
    /// Per aim line, written by the aim line: the line was reflected by a side wall.
    std::array<bool, 3> touchTheBorder{};
    /// Per aim line: the ball the line ends on, or none.
    std::array<engine::Ref<BallBase>, 3> ballOnLine;
    /// Per aim line: the last cell found by `DrawManager::checkReverMesh`.
    std::array<engine::Ref<SquareData>, 3> reverseMesh;

private:
    engine::Coroutine offGridColliders(double seconds);

    int32_t _ComboCount = 0;
    std::unique_ptr<creatorBall> creatorball_;
};

}  // namespace game
