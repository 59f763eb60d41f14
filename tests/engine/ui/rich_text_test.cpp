/*
 * Checks how colour tags turn a string into runs of text, each with one colour. ParseRichText does
 * the splitting, ParseTagColor reads the value inside a tag, and StripColorTags keeps just the
 * text. The tables compare whole runs with exact colour equality, so a channel has to be its byte
 * divided by 255. Text that is not a valid tag must survive as ordinary characters.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {

// GoogleTest finds this printer through the namespace of its argument, so it has to stay in engine
// and outside the unnamed namespace. Without it, a failed comparison of runs would not print
// readable text and colours.
inline void PrintTo(const TextRun& r, std::ostream* os) {
    *os << "\"" << r.text << "\" rgba(" << r.color.r << ", " << r.color.g << ", " << r.color.b
        << ", " << r.color.a << ")";
}

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
// FFD700 as bytes is 255, 215, 0.
constexpr Color kGold{1, 215 / 255.0f, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Closing a tag returns to the colour around it, not to the base: in the nested row "d" is red
    // again after the blue "c". A tag left open runs to the end, a pair with nothing inside gives
    // no run, and a tag with an unknown colour stays in the text together with its closing tag.
    const Case cases[] = {
        {"plain", {{"plain", kWhite}}},
        {"", {}},
        {"Score <color=#FFD700>120</color>!", {{"Score ", kWhite}, {"120", kGold}, {"!", kWhite}}},
        {"<color=red>X</color>", {{"X", kRed}}},
        {"<color=\"red\">X</color>", {{"X", kRed}}},
        {"<color=#ff000080>half</color>", {{"half", {1, 0, 0, 128 / 255.0f}}}},
        {"a<color=red>b<color=blue>c</color>d</color>e",
         {{"a", kWhite}, {"b", kRed}, {"c", kBlue}, {"d", kRed}, {"e", kWhite}}},
        {"<color=red>open to the end", {{"open to the end", kRed}}},
        {"stray </color> close", {{"stray </color> close", kWhite}}},
        {"<color=nocolour>x</color>", {{"<color=nocolour>x", kWhite}, {"</color>", kWhite}}},
        {"a < b", {{"a < b", kWhite}}},
        {"<color=red></color>", {}},
        {"line\n<color=red>two</color>", {{"line\n", kWhite}, {"two", kRed}}},
        {"Żółw <color=red>ü</color>", {{"Żółw ", kWhite}, {"ü", kRed}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TextRun> runs = ParseRichText(c.text, kWhite);
        // Neighbouring runs of one colour join.
        std::vector<TextRun> expected;
        for (auto& r : c.runs) {
            // The table may list pieces separately for clarity. In the unknown colour row both are
            // white, so they become one run, "<color=nocolour>x</color>", as the parser returns
            // it.
            if (!expected.empty() && expected.back().color == r.color)
                expected.back().text += r.text;
            else
                expected.push_back(r);
        }
        EXPECT_EQ(runs, expected);
    }
}

TEST(RichTextTest, TheBaseAlphaFadesTaggedRunsToo) {
    // Named red is opaque, yet it must come out at 0.5, so that fading a label fades its coloured
    // words as well. Only the alpha carries over; the red channel stays 1.
    auto runs = ParseRichText("a<color=red>b</color>", {1, 1, 1, 0.5f});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(runs[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(runs[1].color.r, 1);
}

TEST(RichTextTest, ColourValues) {
    struct Case {
        const char* value;
        bool ok;
        Color color;
    };
    // Short values double each digit, so f00 is FF0000. Names ignore case but must match in full,
    // so "reddish" does not pass as red. Five digits match no accepted length.
    const Case cases[] = {
        {"#FFFFFF", true, kWhite}, {"#f00", true, kRed},
        {"RED", true, kRed},       {"grey", true, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"#12345", false, {}},     {"#GGGGGG", false, {}},
        {"", false, {}},           {"reddish", false, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.value);
        Color out;
        EXPECT_EQ(ParseTagColor(c.value, out), c.ok);
        // After a failure only the return value is checked; what out then holds is not part of the
        // test.
        if (c.ok) {
            EXPECT_EQ(out, c.color);
        }
    }
}

TEST(RichTextTest, StripLeavesThePlainText) {
    EXPECT_EQ(StripColorTags("Score <color=#FFD700>120</color>"), "Score 120");
}

}  // namespace
}  // namespace engine
