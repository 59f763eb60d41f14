#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/api.h"
#include "engine/render/trail_renderer.h"
#include "game/board/ball_data.h"
#include "game/board/turn_hold.h"
#include "game/foundation/run_event.h"
#include "game/levels/boost_type.h"
#include "game/levels/item_kind.h"
#include "game/levels/powerups.h"

namespace game {

class SquareData;

/// The balls one hit ripple has reached; shared by the ripple's sequences.
using AnimTable = std::shared_ptr<std::vector<engine::Ref<engine::GameObject>>>;

/// What a ball does when it is built, given a power or boost, hit, destroyed or dropped. Its
/// state lives in the `BallData` of the same object.
class BallBase : public engine::Behaviour {
public:
    /// Raised when a ball arrives in the catapult, so that the catapult can show or hide its
    /// aim-boost effect; the shooter connects to it.
    static inline RunEvent<BallBase&> ArrivedInCatapult;

    /// Binds the record and the trail, starts the record afresh and stops the trail.
    void Init();
    /// Puts a freshly built ball into its starting state: ready to be fired, or on the board.
    void setBallStage(bool shootball, int32_t row, const game::ItemKind* itemKind);
    /// Stores the power; a ball to be fired also shows the power's marker.
    void setPowerUp(Powerups powerups);
    void setBoost(BoostType boostType);
    /// Destroys or hits the ball according to its kind, and reports it to the level target.
    void destroyBall(bool destroyAnyway, bool needEffect);
    /// Adds the points to the level score and shows them where the ball was.
    void popupScore(int value, engine::Vector3 pos);
    /// Drops the ball from the board; crates and centre pieces are destroyed instead.
    void startFall();
    /// Throws the ball upwards and destroys it shortly after (the win sequence).
    void pushUp();
    engine::Coroutine WaitDestroy();
    /// Called by name when the ball arrives in the catapult.
    void newBallScriptes();
    /// On rotating levels a ball touching nothing drops.
    void checkRationBall();
    /// A crate's fish flies to the target display on FISH levels.
    void cubEffect();
    /// A stone cracks or breaks; an iced ball thaws into an ordinary ball.
    void openBreakableBall();
    /// Rebuilds the list of balls touching this one.
    void ConnectNearBalls();

    // Flight: the per-step wall reflection, the per-frame escape checks, the first contact.
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// Called right after the launch velocity is set: the trail starts.
    void shoot();
    /// Puts the ball on the wall line and sends it back the other way.
    void switchVelocity(float pos_x);
    /// Ends the flight; `other` is the ball that was hit, none at the top border.
    void stopBall(engine::Transform* other, bool needpush);
    /// Places a stopped ball on the board one physics step later and hands the landing on.
    engine::Coroutine pushMesh(engine::Vector2 dir, engine::Ref<engine::Transform> other);
    /// The nearest free cell around `other` within 0.1, 0.2 then 0.3; none drops the ball.
    void setMesh(engine::Transform& other, float searchRadius, SquareData*& _squareData);

    // The hit ripple: the balls around a landing move away from it and spring back.
    void playHitAnim(engine::Vector3 newBallPos, AnimTable animTable);
    void playHitAnimCorStart(engine::Vector3 newBallPos, float force, AnimTable animTable);
    engine::Coroutine playHitAnimCor(engine::Vector3 newBallPos, float force, AnimTable animTable);

    // Matching.
    /// What the landing does: a power, a boost, or the colour group with its stones.
    void afterStopball(engine::Transform* other);
    /// Adds `ball` and every ball of its colour connected to it.
    static void checkSameColor(BallBase& ball, std::vector<engine::Ref<BallBase>>& colorlist);
    /// Floods this ball's cluster into `balllist`; leaves it empty when the cluster is held.
    void checkBallNeedFail(std::vector<engine::Ref<BallBase>>& balllist,
                           std::vector<engine::Ref<BallBase>>& checkArray);
    /// Adds this ball and everything connected to it, whatever the kind.
    void CheckNearestBall(std::vector<engine::Ref<BallBase>>& list);
    /// Releases a power centred on `ball`, then calls `callback` at once.
    void excutePower(Powerups powerups, BallBase* ball, const std::function<void()>& callback);
    /// Blows up the cells within `radius` of the ball's cell.
    void executFire(int32_t radius, BallBase* ball);
    /// Blows up the cells next to the ball's cell, as fire does.
    void executTriple(BallBase* ball);
    /// Freezes and shatters the ball's whole row, nearest first.
    void executWater(BallBase* ball);
    /// Sends leaves up the ball's column for `radius` rows, its own included.
    void executGrow(int32_t radius, BallBase* ball);

    /// Raised when a ball is placed on a ROUND level, with its position as the hit point and
    /// the push; the rotating board connects its `Rotate` to it.
    static inline RunEvent<engine::Vector3, engine::Vector3> LandedOnRotatingBoard;

    // The record, read and written through the ball.
    const game::ItemKind* itemKind() const { return data().ItemKind(); }
    void setItemKind(const game::ItemKind* kind) { data().setItemKind(kind); }
    bool shootball() const { return data().shootBall; }
    void setShootball(bool value) { data().shootBall = value; }
    Powerups power() const { return data().powerUp; }
    void setPower(Powerups value) { data().powerUp = value; }
    SquareData* squareData() const { return data().squareData(); }
    void setSquareData(SquareData* cell) { data().setSquareData(cell); }
    const std::vector<engine::Ref<BallBase>>& nearBalls() const { return data().nearBall; }
    bool isTarget() const { return data().isTarget; }
    bool newball() const { return data().newball; }
    int32_t row() const { return data().row; }
    int32_t col() const { return data().col; }
    bool destroyed() const { return data().Destroyed(); }
    /// True scores the ball (combo, points, power meter) and removes it.
    void setDestroyed(bool value);

    engine::Ref<BallData> ballData;
    bool falling = false;
    /// The aim line the ball was fired along; 0 otherwise.
    int32_t number = 0;
    engine::Ref<engine::TrailRenderer> trail;
    /// A fired ball keeps its shot's turn open until it has landed or is gone.
    TurnHold flight;
    /// The hit ripple is moving this ball.
    bool animStarted = false;

private:
    // The record of this object, bound by `Init` or found on first use. It sits on this very
    // object, so it lives exactly as long as this behaviour, also after a destruction.
    BallData& data() const;
    mutable BallData* record_ = nullptr;
    // A rigid body of this object, added when it has none.
    engine::Rigidbody2D& body();
    void reportToTarget(const BallData& record) const;
};

}  // namespace game
