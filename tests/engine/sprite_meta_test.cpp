// A folder's sprite defaults, and a sprite's own settings over them.

#include <gtest/gtest.h>

#include "engine/api.h"
#include "engine/assets/sprite.h"

namespace {

class SpriteMetaTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/engine"); }
    void TearDown() override { engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR); }
    engine::Engine engine;
};

TEST_F(SpriteMetaTest, AFolderSetsTheDefaultSize) {
    auto sprite = engine::Resources::Load<engine::Sprite>("sprites/plain");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->pixelSize, (engine::Vector2{64, 32}));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 32);
    EXPECT_EQ(sprite->worldSize(), (engine::Vector2{2, 1}));
    EXPECT_EQ(sprite->pivot, (engine::Vector2{0.5f, 0.5f}));
}

TEST_F(SpriteMetaTest, ASpritesOwnSettingsWin) {
    auto sprite = engine::Resources::Load<engine::Sprite>("sprites/own");
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 64);
    EXPECT_EQ(sprite->pivot, (engine::Vector2{0.5f, 0}));
}

TEST_F(SpriteMetaTest, TheShippedBallsFitACell) {
    engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
    auto ball = engine::Resources::Load<engine::Sprite>("Sprites/Balls/bear");
    ASSERT_TRUE(ball);
    // Cells are 0.67 apart; a ball is drawn a little under that.
    EXPECT_GT(ball->worldSize().x, 0.6f);
    EXPECT_LT(ball->worldSize().x, 0.7f);
}

}  // namespace
