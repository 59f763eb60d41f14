// How far a point is from the shapes the bot sweeps a fired ball past and snaps it by.

#include <gtest/gtest.h>

#include <cmath>

#include "game/bot/bot_shape.h"

namespace game {
namespace {

TEST(BotShape, DistanceFromCirclesAndTurnedBoxes) {
    const BotShape circle = BotShape::Circle({1, 1}, 0.3f);
    const BotShape box = BotShape::Box({0, 0}, {0.5f, 0.25f});
    // The same box turned a quarter round: its long side stands upright.
    const BotShape upright = BotShape::Box({0, 0}, {0.5f, 0.25f}, 1.5707964f);
    struct Case {
        const char* what;
        const BotShape& shape;
        engine::Vector2 point;
        float expected;
    };
    const Case cases[] = {
        {"outside a circle", circle, {1, 2}, 0.7f},
        {"inside a circle", circle, {1.1f, 1}, -0.2f},
        {"beside a box", box, {1, 0}, 0.5f},
        {"off a box's corner", box, {0.8f, 0.65f}, 0.5f},
        {"inside a box, nearer its long side", box, {0.1f, 0.2f}, -0.05f},
        {"beside a turned box's long side", upright, {1, 0}, 0.75f},
        {"above a turned box", upright, {0, 1}, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.shape.Distance(c.point), c.expected, 1e-5f) << c.what;
    EXPECT_NEAR(box.Extent(), std::sqrt(0.5f * 0.5f + 0.25f * 0.25f), 1e-6f);
}

}  // namespace
}  // namespace game
