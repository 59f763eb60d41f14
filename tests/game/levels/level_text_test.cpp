#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/levels/level_text.h"

namespace game {
namespace {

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

TEST(LevelTextTest, SplitDropsEmptyPieces) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(LevelText::Split("1//2/", "/"), (V{"1", "2"}));
    EXPECT_EQ(LevelText::Split("  3  4 ", " "), (V{"3", "4"}));
    EXPECT_EQ(LevelText::Split("", "|"), V{});
}

TEST(LevelTextTest, RemoveAllTakesEveryOccurrence) {
    EXPECT_EQ(LevelText::RemoveAll("LIMIT 0/LIMIT30", "LIMIT"), " 0/30");
    EXPECT_EQ(LevelText::Trim(" \t x \r\n"), "x");
}

}  // namespace
}  // namespace game
