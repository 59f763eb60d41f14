/*
 * Checks how text is broken into lines and placed in a box. Lay parses the colour tags, then lays
 * out the runs with the recording painter's fixed measure, so every expected position can be
 * worked out by counting characters. Each result holds pieces, stretches of text with one colour
 * on one line, with positions counted down from the top left. The tests look at alignment, then
 * line breaks, then the two together with colours and line spacing.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Each character 10 pixels wide and lines 20 high (font size 20; see RecordingPainter).
TextLayout Lay(std::string_view text, Rect box, TextAlign align = TextAlign::UpperLeft,
               bool wrap = true, float lineSpacing = 1) {
    TextLayoutOptions options;
    // The measure gives a character half the font size in width and the full size in height, so
    // changing 20 changes every number in these tests.
    options.style.size = 20;
    options.alignment = align;
    options.wrap = wrap;
    options.lineSpacing = lineSpacing;
    return LayoutText(ParseRichText(text, Color::white()), box, options, RecordingPainter::Measure);
}

// Empty lines have no piece and so leave no trace here; lineCount is what shows them.
std::vector<std::string> Texts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (auto& p : layout.pieces) out.push_back(p.text);
    return out;
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    struct Case {
        TextAlign align;
        Vector2 at;
    };
    // "abc" is 30 × 20 in a 300 × 100 box at (100, 200).
    const Case cases[] = {
        {TextAlign::UpperLeft, {100, 200}},    {TextAlign::UpperCenter, {235, 200}},
        {TextAlign::UpperRight, {370, 200}},   {TextAlign::MiddleLeft, {100, 240}},
        {TextAlign::MiddleCenter, {235, 240}}, {TextAlign::MiddleRight, {370, 240}},
        {TextAlign::LowerLeft, {100, 280}},    {TextAlign::LowerCenter, {235, 280}},
        {TextAlign::LowerRight, {370, 280}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TextLayout layout = Lay("abc", {100, 200, 300, 100}, c.align);
        ASSERT_EQ(layout.pieces.size(), 1u);
        EXPECT_FLOAT_EQ(layout.pieces[0].position.x, c.at.x);
        EXPECT_FLOAT_EQ(layout.pieces[0].position.y, c.at.y);
    }
}

TEST(TextLayoutTest, LinesBreakAtLineFeedsAndWrapAtSpaces) {
    struct Case {
        const char* name;
        const char* text;
        bool wrap;
        std::vector<std::string> pieces;
        int lines;
    };
    // The box is 100 wide: ten characters.
    const Case cases[] = {
        {"fits", "hello", true, {"hello"}, 1},
        {"wraps at spaces", "hello world again", true, {"hello", "world", "again"}, 3},
        {"two words fit", "hi world", true, {"hi world"}, 1},
        {"overflow keeps one line", "hello world again", false, {"hello world again"}, 1},
        {"line feeds", "a\nb", true, {"a", "b"}, 2},
        {"an empty line", "a\n\nb", true, {"a", "b"}, 3},
        {"a long word breaks anywhere", "abcdefghijklmno", true, {"abcdefghij", "klmno"}, 2},
        {"leading spaces stay", "  a", true, {"  a"}, 1},
        {"carriage returns vanish", "a\r\nb", true, {"a", "b"}, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout = Lay(c.text, {0, 0, 100, 500}, TextAlign::UpperLeft, c.wrap);
        EXPECT_EQ(Texts(layout), c.pieces);
        EXPECT_EQ(layout.lineCount, c.lines);
    }
}

TEST(TextLayoutTest, ColouredPiecesSitSideBySide) {
    // "abcd" fills the 40 exactly and must still fit, although it comes as two runs. The space
    // before "ef" is dropped at the break, so "ef" starts at x = 0 on the second line.
    TextLayout layout = Lay("ab<color=red>cd</color> ef", {0, 0, 40, 100});
    ASSERT_EQ(Texts(layout), (std::vector<std::string>{"ab", "cd", "ef"}));
    EXPECT_FLOAT_EQ(layout.pieces[1].position.x, 20);
    EXPECT_EQ(layout.pieces[1].color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(layout.pieces[2].position.x, 0);
    EXPECT_FLOAT_EQ(layout.pieces[2].position.y, 20);
}

TEST(TextLayoutTest, EachLineIsCentredOnItsOwnWidth) {
    // The lines are 40 and 20 wide, so they start at 30 and 40. Spacing of 1.5 counts only between
    // lines: 30 + 20 = 50, not 60, which puts the block's top at 25 and the second line at 55.
    TextLayout layout = Lay("abcd\nab", {0, 0, 100, 100}, TextAlign::MiddleCenter, true, 1.5f);
    ASSERT_EQ(layout.pieces.size(), 2u);
    // Two lines, 20 high and 30 apart: a block of 50 in a box of 100.
    EXPECT_FLOAT_EQ(layout.pieces[0].position.x, 30);
    EXPECT_FLOAT_EQ(layout.pieces[0].position.y, 25);
    EXPECT_FLOAT_EQ(layout.pieces[1].position.x, 40);
    EXPECT_FLOAT_EQ(layout.pieces[1].position.y, 55);
    EXPECT_FLOAT_EQ(layout.size.y, 50);
}

TEST(TextLayoutTest, EmptyTextLaysNothingOut) {
    EXPECT_TRUE(Lay("", {0, 0, 100, 100}).pieces.empty());
    // Tags around nothing yield no runs, so this has to end like the empty string, without an
    // empty piece to draw.
    EXPECT_TRUE(Lay("<color=red></color>", {0, 0, 100, 100}).pieces.empty());
}

}  // namespace
}  // namespace engine::testing
