/*
 * Checks that text is split between the UI font and a fallback font, and that measuring, drawing
 * and fitting agree on the result. Draw turns one text run into a Picture of raw ARGB pixels, and
 * the tests compare such pictures by column, by row or whole, often against a second Fonts built
 * with other arguments. Style gives white text and a red outline, so fill and edge can be told
 * apart by colour. The last tests go through the engine's own painter instead, where DrawProbe
 * lets a test draw from inside a frame.
 */
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/detail/fonts.h"
#include "engine/render/detail/text_textures.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

// The pixel and width checks below run on this installed file, so another font or a changed one
// can move their results. Its lack of the full-width colon is what sends that character to the
// fallback.
constexpr const char* kMainFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kColon = "\xEF\xBC\x9A";  // the full-width colon, which DejaVu Sans lacks
// Five letters and one three-byte character: 6 characters in 8 bytes, which matters wherever a
// count or an offset is compared.
constexpr const char* kMoves = "MOVES\xEF\xBC\x9A";

// A run's pixels as made (alpha included), read back through a software renderer.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    // Compares the size as well as each pixel, so two pictures holding the same values in another
    // shape are still different.
    bool operator==(const Picture&) const = default;
    // ARGB8888 keeps alpha in the top byte, so 0xFF0000FF gives 255. Nothing is range-checked: x
    // and y must lie inside the picture.
    int Alpha(int x, int y) const { return static_cast<int>(pixels[y * width + x] >> 24); }
    // The pixels of the columns [from, to).
    std::vector<uint32_t> Columns(int from, int to) const {
        // Gathers row after row, so parts of two pictures can be compared directly when their
        // heights and column counts match. The caller keeps the range within both widths.
        std::vector<uint32_t> part;
        for (int y = 0; y < height; ++y)
            for (int x = from; x < to; ++x) part.push_back(pixels[y * width + x]);
        return part;
    }
    int Ink(int from, int to) const {
        int ink = 0;
        // Counts pixels above about a quarter of full alpha, which leaves out the faintest
        // antialiased edges. Colour plays no part, so an outline counts as ink too.
        for (int y = 0; y < height; ++y)
            for (int x = from; x < to; ++x) ink += Alpha(x, y) > 64;
        return ink;
    }
};

// Returns an empty picture of width 0 when no texture was made or the run is larger than 400 by
// 400. Callers assert a positive width first where two empty pictures would otherwise compare
// equal.
Picture Draw(Fonts& fonts, const std::string& text, const TextStyle& style) {
    constexpr int kSide = 400;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    Picture picture;
    {
        // The inner scope destroys the text textures while their renderer still exists. Destroying
        // the renderer first would free the textures beneath their owner.
        TextTextures texts(renderer, fonts);
        TextTextures::Run run = texts.Get(text, style);
        if (run.texture && run.width <= kSide && run.height <= kSide) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            // Blending off copies the texture's colour and alpha as they are. With alpha blending
            // the half-covered edge pixels would be mixed with the cleared target, and the picture
            // would no longer show the run as made.
            SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_NONE);
            SDL_Rect to{0, 0, run.width, run.height};
            SDL_RenderCopy(renderer, run.texture, nullptr, &to);
            picture.width = run.width, picture.height = run.height;
            picture.pixels.resize(static_cast<size_t>(run.width * run.height));
            // The pitch is four bytes per pixel of the run's own width, not of the 400-pixel
            // target, so the rows land tightly packed as Alpha and Columns index them.
            SDL_RenderReadPixels(renderer, &to, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(),
                                 run.width * 4);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return picture;
}

// The outline is switched on by its width alone: 0 leaves it off, 3 turns it on three wide. The
// opaque red edge differs from the white fill so that the outline test can count each.
TextStyle Style(float size = 30, bool bold = false, float outline = 0) {
    TextStyle style;
    style.size = size;
    style.bold = bold;
    style.color = Color::white();
    style.outline = outline > 0;
    style.outlineWidth = outline;
    style.outlineColor = {1, 0, 0, 1};
    return style;
}

struct SplitCase {
    const char* name;
    const char* text;
    std::vector<std::pair<std::string, bool>> pieces;  // text, drawn with the fallback
};

class FallbackSplitTest : public ::testing::TestWithParam<SplitCase> {};

// Joins the two answers Fonts gives about a text: Covers must be true exactly when Split yields
// one piece that is not the fallback's. "Level 12" is such a text; "MOVES" with the colon gives
// two pieces, so Covers is false.
TEST_P(FallbackSplitTest, OnlyCharactersTheUIFontLacksGoToTheFallback) {
    Fonts fonts(kMainFont);
    std::vector<std::pair<std::string, bool>> pieces;
    for (const Fonts::Piece& piece : fonts.Split(GetParam().text, Style()))
        pieces.emplace_back(std::string(piece.text), piece.fallback);
    EXPECT_EQ(pieces, GetParam().pieces);
    EXPECT_EQ(fonts.Covers(GetParam().text, Style()), pieces.size() == 1 && !pieces[0].second);
}

// Neighbouring characters of the same font must stay in one piece, as the two Chinese ones do. The
// literal for "TIME" is broken before "90s" because a hex escape takes every hex digit that
// follows, and 9 and 0 would be read into it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FallbackSplitTest,
    ::testing::Values(SplitCase{"latin", "Level 12", {{"Level 12", false}}},
                      SplitCase{"accents", "\xC3\xBC\xC3\xA9", {{"\xC3\xBC\xC3\xA9", false}}},
                      SplitCase{"moves", kMoves, {{"MOVES", false}, {kColon, true}}},
                      SplitCase{"time",
                                "TIME\xEF\xBC\x9A"
                                "90s",
                                {{"TIME", false}, {kColon, true}, {"90s", false}}},
                      SplitCase{"chinese",
                                "\xE5\x85\xB3\xE5\x8D\xA1 3",  // "level" in Chinese, then " 3"
                                {{"\xE5\x85\xB3\xE5\x8D\xA1", true}, {" 3", false}}},
                      // Broken UTF-8 stays with the UI font, which draws it as it always did.
                      SplitCase{"brokenBytes", "a\xFF\xEF\xBC", {{"a\xFF\xEF\xBC", false}}},
                      // Neither font has a private-use character: the UI font's box, as before.
                      SplitCase{"inNeither", "\xEE\x80\x80", {{"\xEE\x80\x80", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Width is checked first through Measure, then through pixels, using the width of "MOVES" alone as
// the column where the colon begins.
TEST(FallbackFontTest, TheColonIsMeasuredAndDrawnWithTheFallback) {
    Fonts fonts(kMainFont), boxes(kMainFont, "");
    TextStyle style = Style();
    Vector2 moves = fonts.Measure("MOVES", style), withColon = fonts.Measure(kMoves, style);
    // The margin of 5 pixels makes sure the colon takes up real room and is not just a rounding
    // difference.
    EXPECT_GT(withColon.x, moves.x + 5);
    EXPECT_EQ(withColon.y, moves.y);  // the line keeps the UI font's height

    Picture drawn = Draw(fonts, kMoves, style), boxed = Draw(boxes, kMoves, style);
    Picture word = Draw(fonts, "MOVES", style);
    ASSERT_GT(drawn.width, 0);
    // Measuring and drawing agree, so layouts and line breaks hold.
    EXPECT_EQ(drawn.width, static_cast<int>(withColon.x));
    EXPECT_EQ(drawn.height, static_cast<int>(withColon.y));
    // The word is drawn as it is alone; after it comes the fallback's colon, not the box.
    EXPECT_EQ(drawn.Columns(0, word.width), word.Columns(0, word.width));
    int colon = drawn.Ink(word.width, drawn.width);
    EXPECT_GT(colon, 10);
    // The smaller of the two widths bounds both ranges. Without it one range could run past its
    // picture, or the parts could differ merely by having different column counts.
    EXPECT_NE(drawn.Columns(word.width, std::min(drawn.width, boxed.width)),
              boxed.Columns(word.width, std::min(drawn.width, boxed.width)));
    // The box is an outlined rectangle: far more ink than the colon's two dots.
    EXPECT_GT(boxed.Ink(word.width, boxed.width), colon);
}

TEST(FallbackFontTest, TheColonSitsOnTheLine) {
    Fonts fonts(kMainFont);
    TextStyle style = Style(40);
    // The full-width colon's dots lie between the top and the baseline of a capital.
    Picture drawn = Draw(fonts, std::string("I") + kColon, style);
    Picture capital = Draw(fonts, "I", style);
    int top = capital.height, bottom = 0;
    for (int y = 0; y < capital.height; ++y)
        if (capital.Alpha(capital.width / 2, y) > 64)
            top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_LT(top, bottom);
    int inkTop = drawn.height, inkBottom = 0;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = capital.width; x < drawn.width; ++x)
            if (drawn.Alpha(x, y) > 64)
                inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
    EXPECT_GE(inkTop, top);
    // One row of slack below the baseline allows for rounding and antialiasing where the two fonts
    // meet.
    EXPECT_LE(inkBottom, bottom + 1);
}

// Looks only at the columns after the measured width of "MOVES", so the outline and fill it finds
// belong to the colon and not to the word.
TEST(FallbackFontTest, AnOutlinedLineWithTheColonHasItsOutlineAndSize) {
    Fonts fonts(kMainFont);
    TextStyle style = Style(36, true, 3);
    Picture drawn = Draw(fonts, kMoves, style);
    Vector2 measured = fonts.Measure(kMoves, style);
    EXPECT_EQ(drawn.width, static_cast<int>(measured.x));
    EXPECT_EQ(drawn.height, static_cast<int>(measured.y));
    int word = static_cast<int>(fonts.Measure("MOVES", style).x);
    int red = 0, white = 0;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = word; x < drawn.width; ++x) {
            uint32_t p = drawn.pixels[y * drawn.width + x];
            // Skips all but nearly opaque pixels, since softened edges mix colours. The mask in
            // the next lines then drops the alpha byte, so 0xFFFF0000 counts as red and 0xFFFFFFFF
            // as white.
            if (drawn.Alpha(x, y) < 250) continue;
            red += (p & 0xFFFFFF) == 0xFF0000;
            white += (p & 0xFFFFFF) == 0xFFFFFF;
        }
    EXPECT_GT(red, 10);
    EXPECT_GT(white, 5);
}

struct SameCase {
    const char* name;
    const char* text;
    TextStyle style;
};

class CoveredTextTest : public ::testing::TestWithParam<SameCase> {};

// Text that needs no fallback must come out pixel for pixel and in the same size from both Fonts,
// whatever the style.
TEST_P(CoveredTextTest, DrawsAsWithoutAFallback) {
    Fonts fonts(kMainFont), alone(kMainFont, "");
    Picture drawn = Draw(fonts, GetParam().text, GetParam().style);
    ASSERT_GT(drawn.width, 0);
    EXPECT_EQ(drawn, Draw(alone, GetParam().text, GetParam().style));
    EXPECT_EQ(fonts.Measure(GetParam().text, GetParam().style),
              alone.Measure(GetParam().text, GetParam().style));
}

INSTANTIATE_TEST_SUITE_P(Cases, CoveredTextTest,
                         ::testing::Values(SameCase{"plain", "Zoopop 42", Style()},
                                           SameCase{"bold", "Level 12", Style(24, true)},
                                           SameCase{"outlined", "GOOD!", Style(40, true, 3)},
                                           SameCase{"accents",
                                                    "Gr\xC3\xBC\xC3\x9F"
                                                    "e",
                                                    Style(20)},
                                           SameCase{"unknownCharacter", "a\xEE\x80\x80", Style()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FallbackFontTest, AMissingFallbackIsLoggedOnceAndTheTextDrawsWithBoxes) {
    std::string file = "/nonexistent/fallback.ttf";
    // Declared before the fonts so that messages from building them or from their first use are
    // captured as well.
    LogCapture logs;
    Fonts fonts(kMainFont, file), boxes(kMainFont, "");
    // Two sizes, each measured and drawn, give several occasions to try the fallback file; the
    // count of 1 afterwards shows that the failure is reported once for all of them.
    for (float size : {20.0f, 30.0f}) {
        TextStyle style = Style(size);
        EXPECT_EQ(fonts.Measure(kMoves, style), boxes.Measure(kMoves, style));
        Picture drawn = Draw(fonts, kMoves, style);
        ASSERT_GT(drawn.width, 0);
        EXPECT_EQ(drawn, Draw(boxes, kMoves, style));
    }
    EXPECT_EQ(logs.Count("render: cannot open the fallback font " + file), 1);
    EXPECT_EQ(logs.Count("render: cannot open the font"), 0);
}

// Fit must count characters, not bytes, and add widths across font changes. The limit falls
// between the two colons, inside the fallback's piece: "MM" and one colon are 3 characters in 5
// bytes. With ample room all 6 characters of the 10 bytes fit, and the extent is the full measured
// width.
TEST(FallbackFontTest, FitCountsAcrossPieces) {
    Fonts fonts(kMainFont);
    TextStyle style = Style();
    std::string text = std::string("MM") + kColon + kColon + "MM";
    int upTo = static_cast<int>(fonts.Measure(std::string("MM") + kColon, style).x);
    int extent = 0, count = 0;
    ASSERT_TRUE(fonts.Fit(text, style, upTo, extent, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(extent, upTo);
    ASSERT_TRUE(fonts.Fit(text, style, 100000, extent, count));
    EXPECT_EQ(count, 6);
    EXPECT_EQ(extent, static_cast<int>(fonts.Measure(text, style).x));
}

// Through the real painter, off-screen.
class FallbackPainterTest : public RenderTest {};

class DrawProbe : public EngineSystem {
public:
    // Runs whatever the test has put in draw. It must be set before the first frame, since calling
    // an empty std::function throws.
    void DrawOverlay(Painter& painter) override { draw(painter); }
    std::function<void(Painter&)> draw;
};

TEST_F(FallbackPainterTest, HeadlessMeasuresTheFallbackLikeTheImage) {
    TextStyle style = Style(28);
    Vector2 drawn = render().painter().MeasureText(kMoves, style);
    EXPECT_GT(drawn.x, render().painter().MeasureText("MOVES", style).x + 5);
    // The first width is stored before the swap, and the painter is asked for again afterwards
    // because the earlier one belonged to the replaced backend.
    render().SetBackend(MakeHeadlessBackend(200, 200));
    EXPECT_EQ(render().painter().MeasureText(kMoves, style), drawn);
}

// Draws a short and a very long line of the same repeated pair, shifted so that the visible part
// is identical, then bounds how many text pixels the long one added.
TEST_F(FallbackPainterTest, ALongLineWithTheColonIsMadeOnlyWhereItShows) {
    auto probe = std::make_unique<DrawProbe>();
    DrawProbe* overlay = probe.get();
    engine.AddSystem(std::move(probe));
    Painter& painter = render().painter();
    TextStyle style = Style(40);
    std::string pair = std::string("M") + kColon;
    // The difference between two pairs and one gives the step of each repeat, free of anything a
    // run counts only once. Shifting by whole steps keeps pair boundaries at the same screen
    // columns.
    float advance = painter.MeasureText(pair + pair, style).x - painter.MeasureText(pair, style).x;
    ASSERT_GT(advance, 20);
    std::string shortLine, longLine;
    for (int i = 0; i < 20; ++i) shortLine += pair;
    for (int i = 0; i < 1500; ++i) longLine += pair;
    auto row = [&](int y) {
        std::vector<Color> pixels;
        for (int x = 0; x < 200; ++x) pixels.push_back(Pixel(x, y));
        return pixels;
    };
    // Twenty pairs starting ten steps left of the edge reach ten steps right of it. As a step is
    // over 20 pixels, that is past column 200, so the whole row is covered, just as the long line
    // covers it.
    overlay->draw = [&](Painter& p) { p.DrawText(shortLine, style, {-10 * advance, 50}); };
    Frame();
    std::vector<Color> whole = row(70);
    int ink = 0;
    for (const Color& c : whole) ink += NearWithin(c, kBackground, 0.1f) ? 0 : 1;
    ASSERT_GT(ink, 20);
    long long shortRun = render().backend().stats().textPixels;
    overlay->draw = [&](Painter& p) { p.DrawText(longLine, style, {-740 * advance, 50}); };
    Frame();
    EXPECT_EQ(row(70), whole);
    // Some 90000 pixels long; what was made is about the target.
    float height = painter.MeasureText(pair, style).y;
    // Allows the target's width plus one pair at either side. With a pair about 60 wide that is
    // some 320 columns, against about 90000 for the whole line.
    EXPECT_LT(render().backend().stats().textPixels - shortRun,
              static_cast<long long>((200 + 2 * advance) * height));
}

}  // namespace
}  // namespace engine::testing
