#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/api.h"
#include "game/board/creator_ball.h"
#include "game/board/turn_hold.h"
#include "game/foundation/rezo_instance_example.h"
#include "game/foundation/run_event.h"

namespace game {

class BallBase;
class SquareData;

/// The board controller: builds the level, reads the first touch to aim and fire, checks for
/// the end of the level every frame, owns the turn's combo count and score multiplier, and
/// moves the board after every turn so that its lowest ball stands at a fixed height.
class GameController : public RezoInstanceExample<GameController> {
public:
    /// Raised once after every shot.
    static inline RunEvent<> OnThrew;

    /// Makes the grid builder with this object as the origin and readies the aim line.
    void Awake() override;
    /// Builds the level, starts moving the board into place and readies the shooter.
    void Start() override;
    /// Touch handling, then the end-of-level check.
    void Update() override;

    /// The ball in the catapult, the one the next shot fires; written by the catapult.
    BallBase* shootball() const;
    void setShootball(BallBase* ball);
    /// The aim line's launch direction per line number.
    const std::array<engine::Vector2, 3>& shootDir() const;

    /// Fires the current ball when the pointer is inside the band in `GamePlaying`.
    void shootBall(bool loseMove);
    /// Launches one ball along aim line `number` at 15 units per second.
    void shoot(int number, engine::GameObject& ball);
    /// `GameWinProccess` when the target is complete; `OutOfMoves` with no move left in play.
    void checkGameWinOrFailed();
    /// Moves the board into place, then, while waiting for the popup, on to the play banner.
    engine::Coroutine moveUpOrDown(bool inGameCheck, std::function<void()> callblak);
    /// Slides a ball between launcher slots: 0.3 s in play, at once in the win sequence.
    void bounceTo(engine::GameObject& ball, engine::Vector3 pos);
    /// Slides a ball into the catapult in 0.3 s and calls its `newBallScriptes` on arrival.
    void bounceToCatapult(engine::GameObject& ball, engine::Vector3 pos);
    /// Half a second later, from `WaitForPopup` on to the play banner.
    void ballStage();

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
    /// The top border of the playfield: the field, else the scene object "TopBorder".
    engine::GameObject* topBorder();

    /// Destroys one ball outright, with a spark for a lit one.
    void DestroySingle(engine::GameObject& obj, float speed);
    /// Clears a group (stones are hit, a special piece goes off); an empty list ends the turn.
    void DestroyBall(std::vector<engine::Ref<BallBase>> balllist);
    /// Clears the balls one by one, 0.05 s apart, then ends the turn.
    engine::Coroutine destroyDelay(std::vector<engine::Ref<BallBase>> balllis);
    /// Ends the turn: drops every cluster no longer held, moves the board, gives control back.
    engine::Coroutine SeekAndDestroyAloneBall();
    /// Asks for the end of the turn; what the clearing sequences and the powers call. Requests
    /// made while one for the same shot is waiting join it, so a shot ends its turn once; one
    /// left over from an earlier shot changes nothing.
    void EndTurn();
    /// Keeps the turn open while the hold lives (a ball in flight, a running sequence).
    TurnHold HoldTurn();
    /// Holds still open on the turn.
    int32_t turnHolds() const { return turn_->holds; }
    /// Counts the shots fired; an end of turn begun for an earlier shot changes nothing.
    uint64_t shotNumber() const { return shotNumber_; }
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
    /// Moves the board so that its lowest ball stands at a fixed height.
    virtual void MoveUpDownForBall();

    // Powers. A shape is built fresh for each power; a cell off the grid falls onto the
    // nearest edge cell, and no cell or ball comes twice.
    /// The cells within hex radius `radius` of the ball's cell, row by row from the top, left
    /// to right; none for a negative radius or a ball without a cell.
    std::vector<engine::Ref<SquareData>> getAroundBalls(const BallBase& ball, int32_t radius) const;
    /// The same shape around a cell.
    std::vector<engine::Ref<SquareData>> getAroundSquareData(const SquareData& squareData,
                                                             int32_t radius) const;
    /// The balls of the ball's row, nearest to it first (the ball itself comes first).
    std::vector<engine::Ref<BallBase>> getLineBalls(const BallBase& ball) const;
    /// The balls straight above the ball over `radius` rows, its own row first; a gap from
    /// row 2 down ends the line, in rows 0 and 1 the first ball from the column to its left
    /// rightwards stands in.
    std::vector<engine::Ref<BallBase>> getUpLine(const BallBase& ball, int32_t radius) const;
    /// Starts the explosion on the cells.
    void destAroundBall(std::vector<engine::Ref<SquareData>> aroundBalls, bool firePower);
    /// Starts the ice on the balls; an empty row starts nothing and only ends the turn.
    void destroyLineBall(std::vector<engine::Ref<BallBase>> lineballs, bool waterpower);
    /// Starts the leaves on the balls.
    void destroyUpLineBall(std::vector<engine::Ref<BallBase>> uplineballs, bool leafPower);
    /// Blows up the cells one by one (any piece, scored), booms three times, ends the turn.
    /// Without `firePower` it clears them at once, without effects.
    engine::Coroutine excuteAroundBall(std::vector<engine::Ref<SquareData>> aroundBall,
                                       bool firePower);
    /// Ices the balls (the first, then two at a time), shatters them nearest first, ends the
    /// turn. Without `waterpower` it clears them at once, without effects.
    engine::Coroutine excuteLineBall(std::vector<engine::Ref<BallBase>> lineballs, bool waterpower);
    /// Covers the balls with leaves one by one, then hits them in the same order (a stone only
    /// cracks, a special piece stays), ends the turn. Without `leafPower` it hits them at once.
    engine::Coroutine excuteUplineBall(std::vector<engine::Ref<BallBase>> balls, bool leafPower);

    static void Fields(engine::FieldList<GameController>& f) {
        f("countOfPreparedToDestroy", &GameController::countOfPreparedToDestroy)(
            "BallsParent", &GameController::BallsParent)("TopBorder", &GameController::TopBorder)(
            "lowerLineAngle", &GameController::lowerLineAngle)("topLineAngle",
                                                               &GameController::topLineAngle);
    }

    /// The multiplier applied to every destroyed ball's score: 1, or 4 from the sixth ball on.
    int32_t doubleScore = 1;
    /// Stretches the wait at the end of a turn; set in the scene description.
    int32_t countOfPreparedToDestroy = 0;
    engine::Ref<engine::Transform> BallsParent;
    engine::Ref<engine::GameObject> TopBorder;
    /// The world heights between which a touch aims or fires.
    float lowerLineAngle = -2.5f;
    float topLineAngle = 1.0f;
    /// Set while the board moves.
    bool levelMoving = false;
    /// A touch began on the playfield and has not been released.
    bool touchstart = false;
    /// Per aim line, written by the aim line: the line was reflected by a side wall.
    std::array<bool, 3> touchTheBorder{};
    /// Per aim line: the ball the line ends on, or none.
    std::array<engine::Ref<BallBase>, 3> ballOnLine;
    /// Per aim line: the last cell found by `DrawManager::checkReverMesh`.
    std::array<engine::Ref<SquareData>, 3> reverseMesh;

private:
    engine::Coroutine offGridColliders(double seconds);

    int32_t _ComboCount = 0;
    // Shared with the holds and the waiting end of turn, which may outlive this component.
    struct TurnState {
        int32_t holds = 0;
        // An end of turn has been asked for and still waits for the turn's holds; the shot
        // it was asked for.
        bool endPending = false;
        uint64_t pendingShot = 0;
    };
    std::shared_ptr<TurnState> turn_ = std::make_shared<TurnState>();
    uint64_t shotNumber_ = 0;
    std::unique_ptr<creatorBall> creatorball_;
    engine::Ref<BallBase> shootball_;
};

}  // namespace game
