#pragma once

#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "game/bot/bot_board.h"
#include "game/bot/shot_predictor.h"
#include "game/levels/powerups.h"

namespace game {

/// Chooses the bot's next shot: a fan of finger positions across the aiming band, each with
/// the current ball and with the next one (after a swap), predicted and scored on the board.
class ShotPlanner {
public:
    /// Where a finger may aim: the band's heights and the screen's side edges, in world units.
    struct Reach {
        float lowest = -2.5f;
        float highest = 1;
        float left = -4;
        float right = 4;
    };
    /// A ball the shot can fire.
    struct Ball {
        const ItemKind* kind = nullptr;
        Powerups power = Powerups::NONE;
        /// Armed boosts: the rainbow joins the colour of the ball it hits, the dart ices that
        /// ball's row.
        bool rainbow = false;
        bool dart = false;
    };
    struct Shot {
        /// Where the finger lifts, in world units.
        engine::Vector2 finger;
        /// Fire the next ball: swap first.
        bool swap = false;
        double score = 0;
        ShotPredictor::Landing landing;
        BotBoard::Outcome outcome;
    };

    /// `read` is what the game reads back for a finger put at a world point (the trip through
    /// the screen's pixels); `free` says whether a finger there reaches the board (and not an
    /// interface element over it).
    ShotPlanner(const BotBoard& board, const ShotPredictor& predictor, Reach reach,
                std::function<engine::Vector2(engine::Vector2)> read,
                std::function<bool(engine::Vector2)> free = {});

    /// The best shot from `from`; none when no aim lands a ball. Ties go to the first found:
    /// the current ball before the next, angles from the left.
    std::optional<Shot> Choose(engine::Vector2 from, Ball current, std::optional<Ball> next) const;
    /// What a shot of `ball` towards `finger` lands on and is worth.
    Shot Judge(engine::Vector2 from, engine::Vector2 finger, Ball ball) const;
    /// The finger position that aims from `from` at `degrees` right of straight up; none when
    /// the band cannot be reached at that angle.
    std::optional<engine::Vector2> FingerFor(engine::Vector2 from, float degrees) const;

private:
    const BotBoard& board_;
    const ShotPredictor& predictor_;
    Reach reach_;
    std::function<engine::Vector2(engine::Vector2)> read_;
    std::function<bool(engine::Vector2)> free_;
};

}  // namespace game
