#pragma once

#include <string>

#include "board_fixture.h"
#include "game/board/board_layers.h"

namespace game::testing {

/// The board with a top border above row 0, and balls fired from below at 15 units per second
/// during a shot (`BlockedGame`).
class ShotFixture : public BoardFixture {
protected:
    static constexpr float kSpeed = 15;
    static constexpr float kFrame = 1.0f / 60.0f;

    void TopBorder() {
        auto* border = engine::CreateGameObject("TopBorder");
        border->setLayer(engine::Layers::NameToLayer("Border"));
        border->transform().setPosition({0, kOriginY + 0.6f, 0});
        border->AddComponent<engine::BoxCollider2D>()->size = {20, 0.2f};
    }
    engine::Vector3 CellAt(int row, int col) const {
        return grid->GetSquare(row, col)->transform().position();
    }
    /// A ball of the kind fired straight up from 2.5 below (x, row 0's height).
    engine::Ref<BallBase> FireUp(float x, int kind = 1) {
        return Fire({x, kOriginY - 2.5f, 0}, {0, kSpeed}, kind);
    }
    engine::Ref<BallBase> Fire(engine::Vector3 from, engine::Vector2 velocity, int kind = 1) {
        BallBase* ball = grid->createrBall(from, &Kind(kind), 0, nullptr, true);
        EXPECT_TRUE(ball);
        if (!ball) return {};
        ball->GetComponent<engine::Rigidbody2D>()->velocity = velocity;
        ball->shoot();
        return ball;
    }
    void Shot() { GameEvent::Instance()->setGameStatus(GameState::BlockedGame); }
    GameState State() const { return GameEvent::Instance()->GameStatus(); }
    int Score() const { return DataManager::Instance()->Score(); }
    void Seconds(float s) { engine.RunFor(s, kFrame); }
};

}  // namespace game::testing
