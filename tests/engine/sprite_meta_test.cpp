// A folder's sprite defaults, and a sprite's own settings over them.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/api.h"
#include "engine/assets/sprite.h"
#include "tests/support/temp_folder.h"

namespace {

// The content root is static and outlives a test, so TearDown puts the shipped content back for
// whichever test runs next. The engine is a member, so it already exists when SetUp sets the root.
class SpriteMetaTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/engine"); }
    void TearDown() override { engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR); }
    engine::Engine engine;
};

// The image is 64 x 32 pixels at 32 pixels per unit, so its world size is 64/32 by 32/32, that is
// 2 x 1.
TEST_F(SpriteMetaTest, AFolderSetsTheDefaultSize) {
    auto sprite = engine::Resources::Load<engine::Sprite>("sprites/plain");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->pixelSize, (engine::Vector2{64, 32}));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 32);
    EXPECT_EQ(sprite->worldSize(), (engine::Vector2{2, 1}));
    EXPECT_EQ(sprite->pivot, (engine::Vector2{0.5f, 0.5f}));
}

// Both values differ from those of the plain sprite (32 and 0.5, 0.5), so a folder default that
// won over the sprite's own would show.
TEST_F(SpriteMetaTest, ASpritesOwnSettingsWin) {
    auto sprite = engine::Resources::Load<engine::Sprite>("sprites/own");
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 64);
    EXPECT_EQ(sprite->pivot, (engine::Vector2{0.5f, 0}));
}

TEST_F(SpriteMetaTest, TheShippedBallsFitACell) {
    // Replaces the test root that SetUp chose. TearDown sets this same root again, so nothing
    // needs undoing here.
    engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
    auto ball = engine::Resources::Load<engine::Sprite>("Sprites/Balls/bear");
    ASSERT_TRUE(ball);
    // Cells are 0.67 apart; a ball is drawn a little under that.
    EXPECT_GT(ball->worldSize().x, 0.6f);
    EXPECT_LT(ball->worldSize().x, 0.7f);
}

struct MetaCase {
    const char* name;
    const char* json;
    engine::Vector2 pivot;
    float pixelsPerUnit;
    const char* line;  // the one line logged, or empty
};

class SpriteMetaValueTest : public ::testing::TestWithParam<MetaCase> {
protected:
    // Every case loads the same name, "art", from its own folder; clearing the cache keeps one
    // case's sprite from answering the next case's load. This body runs before the members are
    // destroyed, so the root has left the folder by the time the folder member goes.
    ~SpriteMetaValueTest() override {
        engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
        engine::Resources::ClearCache();
    }
    engine::Engine engine;
    testing_support::TempFolder folder;
};

TEST_P(SpriteMetaValueTest, ABadValueIsLoggedAndTheDefaultKept) {
    const MetaCase& c = GetParam();
    // Each stream is a temporary that closes at the end of its statement, so both files are fully
    // written before Load reads them.
    std::ofstream(folder / "art.svg") << R"(<svg width="64" height="32"></svg>)";
    std::ofstream(folder / "art.sprite.json") << c.json;
    engine::Resources::SetRoot(folder.path());
    engine::LogCapture logs;
    auto sprite = engine::Resources::Load<engine::Sprite>("art");
    ASSERT_TRUE(sprite);  // the image itself is fine
    EXPECT_EQ(sprite->pivot, c.pivot);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, c.pixelsPerUnit);
    // An empty string means the load must log nothing at all. Otherwise exactly one line is
    // allowed, so a bad value may not set off further errors.
    if (*c.line) {
        EXPECT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, c.line));
    } else {
        EXPECT_TRUE(logs.lines().empty());
    }
}

// A refused value leaves pivot at (0.5, 0.5) or pixelsPerUnit at 100, and the other key still
// counts: pivotOfOne keeps its 50. 1e300 is a valid JSON number but is beyond float's range of
// about 3.4e38, so it is refused too. The names become part of the test names, so they must be
// unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteMetaValueTest,
    ::testing::Values(
        MetaCase{"good", R"({"pivot": [0, 1], "pixelsPerUnit": 50})", {0, 1}, 50, ""},
        MetaCase{"notJson", "{pivot", {0.5f, 0.5f}, 100, "art.sprite.json is not valid JSON"},
        MetaCase{"pivotOfText",
                 R"({"pivot": ["a", 1]})",
                 {0.5f, 0.5f},
                 100,
                 "\"pivot\" is not two numbers"},
        MetaCase{"pivotOfOne",
                 R"({"pivot": [0.5], "pixelsPerUnit": 50})",
                 {0.5f, 0.5f},
                 50,
                 "\"pivot\" is not two numbers"},
        MetaCase{"pivotBeyondFloat",
                 R"({"pivot": [1e300, 0]})",
                 {0.5f, 0.5f},
                 100,
                 "\"pivot\" is not two numbers"},
        MetaCase{"negativeScale",
                 R"({"pixelsPerUnit": -3})",
                 {0.5f, 0.5f},
                 100,
                 "\"pixelsPerUnit\" is not a number above 0"},
        MetaCase{"scaleBeyondFloat",
                 R"({"pixelsPerUnit": 1e300})",
                 {0.5f, 0.5f},
                 100,
                 "\"pixelsPerUnit\" is not a number above 0"},
        MetaCase{"scaleOfText",
                 R"({"pixelsPerUnit": "64", "pivot": [0, 0]})",
                 {0, 0},
                 100,
                 "\"pixelsPerUnit\" is not a number above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
