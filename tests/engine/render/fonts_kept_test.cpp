#include <string>
#include <vector>

#include "engine/render/detail/fonts.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

constexpr const char* kMainFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int64_t kUnused = 180;
constexpr size_t kKept = 4;

TextStyle Sized(float size, bool outline = false) {
    TextStyle style;
    style.size = size;
    style.outline = outline;
    style.outlineWidth = 2;
    return style;
}

// Frame by frame: each frame uses the fonts of its sizes, then the fonts are trimmed.
class FontsKeptTest : public ::testing::Test {
protected:
    void Frame(const std::vector<float>& sizes) {
        for (float size : sizes) ASSERT_NE(fonts.Get(Sized(size), false), nullptr);
        fonts.Trim(++frame, kUnused, kKept);
    }
    Fonts fonts{kMainFont, ""};
    int64_t frame = 0;
};

// A text growing through a tween asks for a new size every frame: only the last few stay open.
TEST_F(FontsKeptTest, AGrowingTextLeavesOnlyTheLastSizesOpen) {
    for (int size = 20; size < 60; ++size) {
        Frame({static_cast<float>(size)});
        EXPECT_LE(fonts.count(), static_cast<int>(kKept));
    }
    EXPECT_EQ(fonts.count(), static_cast<int>(kKept));
}

// A label drawn every frame keeps its font whatever passes through.
TEST_F(FontsKeptTest, AFontUsedEveryFrameStaysOpen) {
    Frame({12});
    TTF_Font* label = fonts.Get(Sized(12), false);
    for (int size = 20; size < 60; ++size) Frame({12, static_cast<float>(size)});
    EXPECT_EQ(fonts.Get(Sized(12), false), label);
}

// Never one handed out since the last trim: a screen with many sizes at once keeps them all,
// until they go unused.
TEST_F(FontsKeptTest, FontsUsedSinceTheLastTrimAreAllKept) {
    std::vector<float> many;
    for (int size = 20; size < 30; ++size) many.push_back(static_cast<float>(size));
    Frame(many);
    EXPECT_EQ(fonts.count(), 10);
    Frame(many);
    EXPECT_EQ(fonts.count(), 10);
    Frame({});
    EXPECT_EQ(fonts.count(), static_cast<int>(kKept));
}

TEST_F(FontsKeptTest, AFontUnusedForAWhileIsClosedBelowTheCap) {
    Frame({20});
    for (int64_t i = 0; i < kUnused; ++i) Frame({});
    EXPECT_EQ(fonts.count(), 1);
    Frame({});
    EXPECT_EQ(fonts.count(), 0);
}

// A font closed and asked for again is the same font: the text measures as it did.
TEST_F(FontsKeptTest, AClosedFontComesBackTheSame) {
    const TextStyle outlined = Sized(30, true);
    const Vector2 plain = fonts.Measure("Zoopop 123", Sized(30));
    const Vector2 edged = fonts.Measure("Zoopop 123", outlined);
    ASSERT_NE(fonts.Get(outlined, true), nullptr);
    for (int size = 40; size < 50; ++size) Frame({static_cast<float>(size)});
    ASSERT_EQ(fonts.count(), static_cast<int>(kKept));
    EXPECT_EQ(fonts.Measure("Zoopop 123", Sized(30)), plain);
    EXPECT_EQ(fonts.Measure("Zoopop 123", outlined), edged);
}

}  // namespace
}  // namespace engine::testing
