#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "game/bot/bot_shape.h"
#include "game/levels/item_kind.h"
#include "game/levels/target_type.h"

namespace game {

class BallBase;

/// The bot's copy of the board at rest: the cells with their boxes, the balls with their kinds,
/// contact shapes and neighbours, the top border and the walls; and what a landing does on it.
class BotBoard {
public:
    struct Cell {
        engine::Vector2 centre;
        BotShape box;
        int32_t row = 0;
        int32_t col = 0;
        /// The cell's box answers queries right now.
        bool boxOn = false;
        /// The ball on the cell, by index; -1 when the cell is free.
        int ball = -1;
    };
    struct Ball {
        const ItemKind* kind = nullptr;
        int cell = -1;
        int32_t row = 0;
        engine::Vector2 centre;
        /// The shapes a fired ball meets.
        std::vector<BotShape> shapes;
        /// Balls touching this one, by index.
        std::vector<int> near;
        /// A fired ball breaks it and flies on.
        bool passThrough = false;
        /// The scene's ball, for the powers' own shape searches; valid while the board rests.
        BallBase* live = nullptr;
    };
    /// What one landing (or a power set off on a ball) does.
    struct Outcome {
        int cleared = 0;
        int dropped = 0;
        /// Pieces that lower a counter of the level's target still above zero.
        int progress = 0;
        /// Balls of the shot's colour touching the landed ball, when it clears nothing.
        int sameNear = 0;
        /// Stones hit and special pieces set off beside the landed ball.
        int special = 0;
    };

    /// Reads the board of the current game scene.
    static BotBoard Read();

    /// What the ball of `kind` does landing on free cell `cell`. A rainbow ball (`rainbowHit`
    /// is the ball it stopped on) joins that ball's colour group, which goes whatever its size.
    Outcome Land(int cell, const ItemKind& kind, int rainbowHit = -1) const;
    /// What the power carried by a shot does when it meets ball `hit`.
    Outcome Power(Powerups power, int hit) const;

    std::vector<Cell> cells;
    std::vector<Ball> balls;
    std::optional<BotShape> topBorder;
    /// Where a fired ball's centre turns at the side walls.
    float turnLeft = -1e9f;
    float turnRight = 1e9f;
    TargetType target = TargetType::NONE;

private:
    // With the landed ball as node `balls.size()` touching `landedNear`: counts the balls left
    // hanging once those marked in `gone` have left, and the target's share of both.
    void Settle(std::vector<char>& gone, const ItemKind* landed, int32_t landedRow,
                const std::vector<int>& landedNear, Outcome& out) const;
};

}  // namespace game
