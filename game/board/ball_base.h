#pragma once

#include <cstdint>
#include <vector>

#include "engine/api.h"
#include "engine/render/trail_renderer.h"
#include "game/board/ball_data.h"
#include "game/levels/boost_type.h"
#include "game/levels/item_kind.h"
#include "game/levels/powerups.h"

namespace game {

class SquareData;

/// What a ball does when it is built, given a power or boost, hit, destroyed or dropped. Its
/// state lives in the `BallData` of the same object.
class BallBase : public engine::Behaviour {
public:
    /// Raised when a ball arrives in the catapult, so that the catapult can show or hide its
    /// aim-boost effect; the shooter connects to it.
    static inline engine::Event<BallBase&> ArrivedInCatapult;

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
