/*
 * Pins the text helpers for level files: reading whole numbers, splitting, removing words,
 * trimming, and escaping text before it is shown. Each is called directly on small inputs, with no
 * engine or catalogue.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/levels/level_text.h"

namespace game {
namespace {

// The whole text must be one decimal number that fits in 32 bits. 2147483647 is accepted, while
// one more gives no value instead of wrapping round to a negative number.
TEST(LevelTextTest, ParseIntAcceptsSignAndSurroundingWhiteSpaceOnly) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"12", 12},
        {" 7\r", 7},
        {"\t-5 ", -5},
        {"+3", 3},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"3a", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelText::ParseInt(c.text), c.value) << c.text;
}

// The pieces are string_views, so the text being split must outlive them; the literals used here
// do.
TEST(LevelTextTest, SplitDropsEmptyPieces) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(LevelText::Split("1//2/", "/"), (V{"1", "2"}));
    EXPECT_EQ(LevelText::Split("  3  4 ", " "), (V{"3", "4"}));
    EXPECT_EQ(LevelText::Split("", "|"), V{});
}

// Valid UTF-8 text passes unchanged, while control characters and malformed sequences are written
// byte by byte as hex. Backslashes are doubled so that a text which literally contains \x1b can't
// be confused with an escaped control byte.
TEST(LevelTextTest, PrintableEscapesWhatWouldDriveATerminal) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // The nul case passes its length, since a plain literal would end at the zero byte. The
    // literal before 2J is split because a hex escape takes in all hex digits that follow, and the
    // 2 would join it.
    const Case cases[] = {
        {"SIZE 11/10 é 动物 🐻", "SIZE 11/10 é 动物 🐻"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"tab\tcr\rnl\n", "tab\\x09cr\\x0dnl\\x0a"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"a\\x1b", "a\\\\x1b"},  // a backslash is escaped too
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},            // C1 control (CSI) in UTF-8
        {"\xff\xfe", "\\xff\\xfe"},  // bytes that begin nothing
        {"\xe2\x82", "\\xe2\\x82"},  // cut short
        {"\xe2\x82"
         "x",
         "\\xe2\\x82x"},                               // cut short inside the text
        {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelText::Printable(c.text), c.shown) << c.shown;
}

// Only the word goes, so the blank behind the first LIMIT stays; trimming is a separate step.
TEST(LevelTextTest, RemoveAllTakesEveryOccurrence) {
    EXPECT_EQ(LevelText::RemoveAll("LIMIT 0/LIMIT30", "LIMIT"), " 0/30");
    EXPECT_EQ(LevelText::Trim(" \t x \r\n"), "x");
}

}  // namespace
}  // namespace game
