/*
 * Checks how text is measured, drawn and cached by rendering real frames and reading pixels and
 * backend counters back. Each rendering test puts a lambda in the overlay probe, runs a frame so
 * that the engine calls it with a Painter, then looks at the 200 by 200 target. Parameterised
 * cases push text and clips past the target's edges, and the last suite drives the font loader
 * directly with bad files. The lambdas capture the test's locals by reference, so frames must run
 * while those locals are alive.
 */
#include <fstream>
#include <functional>
#include <limits>

#include "engine/render/detail/fonts.h"
#include "engine/render/painter.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {
namespace {

// Draws whatever the test asks in the overlay hook, as the UI does.
class OverlayProbe : public EngineSystem {
public:
    // Counts the call even when no lambda is set; the check is needed because calling an empty
    // std::function throws.
    void DrawOverlay(Painter& painter) override {
        ++calls;
        if (draw) draw(painter);
    }
    std::function<void(Painter&)> draw;
    int calls = 0;
};

class TextTest : public RenderTest {
protected:
    // The raw pointer is taken before the move, since the unique_ptr is null afterwards. The
    // engine owns the probe from then on, and the test only borrows it.
    TextTest() {
        auto probe = std::make_unique<OverlayProbe>();
        overlay = probe.get();
        engine.AddSystem(std::move(probe));
    }
    // Counts the pixels in the box that are not c, within a tolerance of 0.1. The right and lower
    // bounds are excluded: y from 0 to 28 reads rows 0 to 27.
    int CountNot(Color c, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += NearWithin(Pixel(x, y), c, 0.1f) ? 0 : 1;
        return n;
    }
    // Asked for afresh at each use rather than stored, so a test that swaps the backend goes on
    // with whatever painter the renderer then has.
    Painter& painter() { return render().painter(); }
    OverlayProbe* overlay;
};

TEST_F(TextTest, DrawnTextShowsInsideItsMeasuredBox) {
    TextStyle style;
    style.size = 24;
    style.color = Color::white();
    Vector2 box = painter().MeasureText("Zoopop", style);
    overlay->draw = [&](Painter& p) { p.DrawText("Zoopop", style, {20, 30}); };
    Frame();
    EXPECT_EQ(overlay->calls, 1);
    int inside =
        CountNot(kBackground, 20, 30, 20 + static_cast<int>(box.x), 30 + static_cast<int>(box.y));
    EXPECT_GT(inside, 50);
    // Rows 28 and 29, just above the text's top at 30, are left unread as slack; the next check
    // likewise starts two pixels past the measured width.
    EXPECT_EQ(CountNot(kBackground, 0, 0, 200, 28), 0);  // nothing above the box
    EXPECT_EQ(CountNot(kBackground, 22 + static_cast<int>(box.x), 30, 200, 60), 0);
}

// The square covers x 50 to 149 around the centre, so the whole scan of row 100 from x 60 to 139
// lies on it. Blue found there has been painted over red.
TEST_F(TextTest, OverlayDrawsOverTheWorld) {
    AddSprite("red_square", {0, 0, 0});
    TextStyle style;
    style.size = 40;
    style.color = kBlue;
    overlay->draw = [&](Painter& p) { p.DrawText("MMMM", style, {60, 80}); };
    Frame();
    int blue = 0;
    for (int x = 60; x < 140; ++x) blue += NearWithin(Pixel(x, 100), kBlue, 0.1f) ? 1 : 0;
    EXPECT_GT(blue, 10);
}

// Both colours must survive: an outline drawn after the fill would cover the white of the thin
// stem. The scan begins at x 70, ten pixels left of the text, to take in the outline's left side.
TEST_F(TextTest, OutlineDrawsUnderTheFill) {
    TextStyle style;
    style.size = 40;
    style.color = Color::white();
    style.outline = true;
    style.outlineColor = kRed;
    style.outlineWidth = 3;
    overlay->draw = [&](Painter& p) { p.DrawText("I", style, {80, 60}); };
    Frame();
    int white = 0, red = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 70; x < 110; ++x) {
            white += NearWithin(Pixel(x, y), Color::white(), 0.1f) ? 1 : 0;
            red += NearWithin(Pixel(x, y), kRed, 0.1f) ? 1 : 0;
        }
    EXPECT_GT(white, 40);
    EXPECT_GT(red, 40);
}

TEST_F(TextTest, MeasureGrowsWithTheStringAndTheStyle) {
    TextStyle style;
    style.size = 30;
    Vector2 empty = painter().MeasureText("", style);
    Vector2 one = painter().MeasureText("a", style);
    Vector2 three = painter().MeasureText("abc", style);
    // An empty string has no width but keeps the height of a line, so a layout does not collapse
    // when its text is empty.
    EXPECT_EQ(empty.x, 0);
    EXPECT_GT(empty.y, 25);
    EXPECT_GT(one.x, 0);
    EXPECT_GT(three.x, one.x * 2);
    EXPECT_EQ(three.y, one.y);

    TextStyle big = style;
    big.size = 60;
    // Twice the size need not give exactly twice the width, so 1.8 leaves room for rounding.
    EXPECT_GT(painter().MeasureText("abc", big).x, three.x * 1.8f);
    TextStyle bold = style;
    bold.bold = true;
    EXPECT_GT(painter().MeasureText("abc", bold).x, three.x);
    TextStyle outlined = style;
    outlined.outline = true;
    outlined.outlineWidth = 2;
    // The outline adds its width on both sides: 2 left and 2 right make 4.
    EXPECT_EQ(painter().MeasureText("abc", outlined).x, three.x + 4);
    // UTF-8: one glyph for two bytes.
    EXPECT_LT(painter().MeasureText("\xC3\xBC", style).x, painter().MeasureText("uu", style).x);
}

TEST_F(TextTest, HeadlessMeasuresLikeTheImage) {
    // Texts and styles that may measure apart, and one that differs in colour only.
    struct Run {
        const char* text;
        float size;
        bool bold, outline;
        float outlineWidth;
        Color color;
    };
    // Run 0 is the base. Runs 1 to 5 each change one thing that can affect the measure, though run
    // 3 builds on the outlined run 2. An outline width of 2 has no outline to apply to where the
    // flag is false.
    const Run runs[] = {
        {"Level 12", 28, false, false, 2, Color::white()},
        {"Level 12", 28, true, false, 2, Color::white()},
        {"Level 12", 28, false, true, 2, Color::white()},
        {"Level 12", 28, false, true, 6, Color::white()},
        {"Level 12", 40, false, false, 2, Color::white()},
        {"Level 13", 28, false, false, 2, Color::white()},
        {"Level 12", 28, false, false, 2, kRed},
    };
    auto styleOf = [](const Run& r) {
        TextStyle style;
        style.size = r.size;
        style.bold = r.bold;
        style.outline = r.outline;
        style.outlineWidth = r.outlineWidth;
        style.color = r.color;
        return style;
    };
    std::vector<Vector2> drawn;
    // Must be measured before the backend is swapped below, as these are the reference sizes.
    for (const Run& r : runs) drawn.push_back(painter().MeasureText(r.text, styleOf(r)));
    // Shows that outline, outline width and size really change the result. If these sizes were
    // equal, an answer kept for the wrong style would go unnoticed in the comparison below.
    EXPECT_NE(drawn[0], drawn[2]);
    EXPECT_NE(drawn[2], drawn[3]);
    EXPECT_NE(drawn[0], drawn[4]);
    render().SetBackend(MakeHeadlessBackend(200, 200));
    EXPECT_EQ(render().kind(), RenderBackendKind::Headless);
    // Twice over, so the second answers come from what the first measured.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < std::size(runs); ++i)
            EXPECT_EQ(painter().MeasureText(runs[i].text, styleOf(runs[i])), drawn[i])
                << "pass " << pass << ", run " << i;
}

// The lambda reads score by reference at each frame. Five frames of "0" share one entry, scores 1
// to 5 add five more, and the loop leaves score at 6. During the long run only "6" is drawn, so
// the other six entries go and one remains.
TEST_F(TextTest, TextRunsAreKeptWhileDrawnAndFreedAfter) {
    TextStyle style;
    int score = 0;
    overlay->draw = [&](Painter& p) { p.DrawText(std::to_string(score), style, {0, 0}); };
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(render().backend().stats().cachedTexts, 1);
    for (score = 1; score < 6; ++score) Frame();
    EXPECT_EQ(render().backend().stats().cachedTexts, 6);
    engine.Run(200);
    EXPECT_EQ(render().backend().stats().cachedTexts, 1);
}

struct OffTargetCase {
    const char* name;
    Vector2 topLeft;
    int length;  // characters
};

class TextOffTargetTest : public TextTest, public ::testing::WithParamInterface<OffTargetCase> {};

// Checks the counters as well as the pixels, because a line that was made and then cut away would
// leave the same blank target.
TEST_P(TextOffTargetTest, ALineThatDoesNotShowIsNotMade) {
    TextStyle style;
    style.size = 40;
    std::string line(static_cast<size_t>(GetParam().length), 'M');
    overlay->draw = [&](Painter& p) { p.DrawText(line, style, GetParam().topLeft); };
    Frame();
    EXPECT_EQ(render().backend().stats().drawCalls, 0);
    EXPECT_EQ(render().backend().stats().cachedTexts, 0);
    EXPECT_EQ(CountNot(kBackground, 0, 0, 200, 200), 0);
}

// The target's pixels run from 0 to 199, so 200 is the first position outside it to the right or
// below. The 1e30 case lies far beyond what an int can hold, so the position has to be judged
// while it is still a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextOffTargetTest,
    ::testing::Values(OffTargetCase{"right", {200, 50}, 5}, OffTargetCase{"below", {0, 200}, 5},
                      OffTargetCase{"above", {0, -60}, 5}, OffTargetCase{"farLeft", {-1e6f, 50}, 5},
                      OffTargetCase{"farAway", {1e30f, -1e30f}, 5},
                      // 3000 characters, 100000 pixels, all of them left of the target.
                      OffTargetCase{"longLineEndingLeft", {-2e5f, 50}, 3000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, ALongLineIsMadeOnlyWhereItShows) {
    TextStyle style;
    style.size = 40;
    style.color = Color::white();
    // "M" has one advance whatever its neighbours, so a line shifted by whole letters shows
    // the same pixels.
    float advance = painter().MeasureText("MM", style).x - painter().MeasureText("M", style).x;
    // The short line keeps 20 letters right of x = 0 once shifted by 20. At more than 10 pixels
    // each they fill the 200 pixel row, so its end cannot show.
    ASSERT_GT(advance, 10);
    std::string shortLine(40, 'M'), longLine(3000, 'M');
    auto row = [&](int y) {
        std::vector<Color> pixels;
        for (int x = 0; x < 200; ++x) pixels.push_back(Pixel(x, y));
        return pixels;
    };
    overlay->draw = [&](Painter& p) { p.DrawText(shortLine, style, {-20 * advance, 50}); };
    Frame();
    std::vector<Color> whole = row(70);
    // Without this, two blank rows would compare equal and the test would pass with nothing drawn.
    ASSERT_GT(CountNot(kBackground, 0, 50, 200, 90), 500);
    // Taken between the two frames, so that the difference below counts just what the long line
    // added.
    long long shortRun = render().backend().stats().textPixels;
    overlay->draw = [&](Painter& p) { p.DrawText(longLine, style, {-1000 * advance, 50}); };
    Frame();
    EXPECT_EQ(row(70), whole);
    // The line is 3000 letters, some 100000 pixels, long; what was made is about the target.
    float height = painter().MeasureText("M", style).y;
    // Allows the target's width plus one letter on either side, times the line's height.
    EXPECT_LT(render().backend().stats().textPixels - shortRun,
              static_cast<long long>((200 + 2 * advance) * height));
}

struct ViewportCase {
    const char* name;
    Rect clip;
    bool shows;
};

class ViewportTest : public TextTest, public ::testing::WithParamInterface<ViewportCase> {};

TEST_P(ViewportTest, AViewportPastTheTargetIsCutToIt) {
    TextStyle style;
    style.size = 40;
    style.color = Color::white();
    overlay->draw = [&](Painter& p) {
        p.SetClip(GetParam().clip);
        p.DrawText("MMMM", style, {40, 60});
        // The clip is state on the painter, so it is taken off again before the hook returns.
        p.ClearClip();
    };
    Frame();
    EXPECT_EQ(CountNot(kBackground, 0, 0, 200, 200) > 100, GetParam().shows);
}

// Comparisons with NaN are false, so a clip made of it can slip through range checks written as
// "reject if less than".
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Finite, and still finite when doubled, but beyond even a 64-bit integer.
constexpr float kHuge = 1e20f;

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewportTest,
    ::testing::Values(ViewportCase{"inside", {20, 40, 160, 100}, true},
                      ViewportCase{"huge", {-kHuge, -kHuge, 2 * kHuge, 2 * kHuge}, true},
                      ViewportCase{"endless",
                                   {0, 0, std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::infinity()},
                                   true},
                      ViewportCase{"farRight", {kHuge, 0, 100, 200}, false},
                      ViewportCase{"notANumber", {kNaN, kNaN, kNaN, kNaN}, false},
                      ViewportCase{"empty", {50, 50, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Null and "" differ: null writes no file, while "" writes one of zero bytes.
struct FontCase {
    const char* name;
    const char* bytes;  // the font file's, or null for no file
};

class BadFontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(BadFontTest, IsLoggedOnceAndTextIsMeasuredByAGuess) {
    testing_support::TempFolder folder;
    std::string file = (folder / "font.ttf").string();
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // font is opened.
    if (GetParam().bytes) std::ofstream(file, std::ios::binary) << GetParam().bytes;
    LogCapture logs;
    Fonts fonts(file);
    TextStyle style;
    style.size = 20;
    EXPECT_EQ(fonts.Get(style, false), nullptr);
    style.size = 30;
    EXPECT_EQ(fonts.Get(style, true), nullptr);
    // Two sizes and both values of the flag were asked for above, yet the failure is reported once
    // per file, not once per request.
    EXPECT_EQ(logs.Count("render: cannot open the font " + file), 1);
    Vector2 guess = fonts.Measure("abcd", style);
    EXPECT_GT(guess.x, 30);
    EXPECT_GT(guess.y, 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFontTest,
                         ::testing::Values(FontCase{"missing", nullptr}, FontCase{"empty", ""},
                                           FontCase{"notAFont", "just some words"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
