/*
 * Feeds short level texts to LevelParser::Parse and checks the resulting record, target, line
 * numbers and error. Accepted texts go through the Parse helper, which records a failure with the
 * parser's own message, while texts meant to be refused call the parser directly. Both use one
 * small catalogue whose positions are the numbers written in the grids and targets. Together the
 * tests fix the text format: keyword lines in front, then grid rows stored row after row in one
 * flat map.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/levels/level_parser.h"

namespace game {
namespace {

using C = ItemColor;
using T = ItemTypes;

// 0 placeholder, 1-5 plain balls, 6 top marker, 7 random ball, 8 centre, 9 stone, 10 OWL ball.
std::vector<ItemKind> Catalogue() {
    // The position in this list is the number used by the level texts, so a new entry belongs at
    // the end; one inserted earlier would shift the numbers after it and change what the grids
    // mean.
    return {{},
            {nullptr, C::BEAR, T::Simple},
            {nullptr, C::BIRD, T::Simple},
            {nullptr, C::CAT, T::Simple},
            {nullptr, C::DEER, T::Simple},
            {nullptr, C::FROG, T::Simple},
            {nullptr, C::Unbreakable, T::Top},
            {nullptr, C::random, T::Simple},
            {nullptr, C::Unbreakable, T::Rotation},
            {nullptr, C::breakable, T::Breakable},
            {nullptr, C::OWL, T::Simple}};
}

// Uses EXPECT because ASSERT returns without a value and can't stand in a function that returns a
// result. The test therefore runs on after a failure.
LevelParseResult Parse(const std::string& text) {
    LevelParseResult r = LevelParser::Parse(text, Catalogue());
    EXPECT_TRUE(r) << "line " << r.errorLine << ": " << r.error;
    return r;
}

TEST(LevelParserTest, ReadsEveryKeywordOfACompleteFile) {
    auto r = Parse(
        "MODE 3\n"
        "SIZE 4/3\n"
        "LIMIT 0/30\n"
        "COLOR LIMIT 4\n"
        "STARS 1000/2000/3000\n"
        "POWERUPS 1/1/0/0\n"
        "TRAGET 2/3,12|5,8\n"
        "1 2 0 3\n"
        "0 0 5 0\n"
        "4 0 0 1\n");
    const MapData& d = *r.mapData;
    EXPECT_EQ(d.maxCols, 4);
    EXPECT_EQ(d.maxRows, 3);
    EXPECT_EQ(d.limitType, LimitType::MOVE);
    EXPECT_EQ(d.LimitAmount(), 30);
    EXPECT_EQ(d.colors, 4);
    EXPECT_EQ(d.star_1_number, 1000);
    EXPECT_EQ(d.star_2_number, 2000);
    EXPECT_EQ(d.star_3_number, 3000);
    EXPECT_EQ(d.powerups, (std::array<int32_t, 4>{1, 1, 0, 0}));
    EXPECT_EQ(d.map, (std::vector<int32_t>{1, 2, 0, 3, 0, 0, 5, 0, 4, 0, 0, 1}));
    ASSERT_TRUE(r.targetManager);
    EXPECT_EQ(r.targetManager->GetTargetType(), TargetType::ANIMAL);
    std::vector<TargetCounts::Entry> info(r.targetManager->targetInfo().begin(),
                                          r.targetManager->targetInfo().end());
    EXPECT_EQ(info, (std::vector<TargetCounts::Entry>{{3, 12}, {5, 8}}));
    EXPECT_EQ(r.lines.target, 7);
    EXPECT_EQ(r.lines.rows, (std::vector<int>{8, 9, 10}));
    EXPECT_FALSE(r.usedColorFallback);
}

// Without a target line targetManager stays null, which differs from a target line of type 0,
// where a manager exists but holds no target.
TEST(LevelParserTest, ADefaultRecordHasFortyMovesAndNoGrid) {
    auto r = Parse("MODE 0\n");
    EXPECT_EQ(r.mapData->LimitAmount(), 40);
    EXPECT_EQ(r.mapData->limitType, LimitType::MOVE);
    EXPECT_TRUE(r.mapData->map.empty());
    EXPECT_FALSE(r.targetManager);
}

// Keys count up from 0 and are not catalogue numbers: 3 is met first, so CAT gets key 0, BEAR key
// 1, and OWL key 2 although its number is 10.
TEST(LevelParserTest, ColoursAreKeyedInOrderOfFirstAppearanceAndOnlyForOrdinaryBalls) {
    // Top marker, random ball and stone add nothing; CAT in two rows gets one key.
    auto r = Parse(
        "SIZE 5/2\n"
        "6 3 7 1 3\n"
        "9 10 2 3 0\n");
    EXPECT_EQ(r.mapData->colorsDict,
              (std::map<int32_t, ItemColor>{{0, C::CAT}, {1, C::BEAR}, {2, C::OWL}, {3, C::BIRD}}));
}

// A row starts at its own multiple of the column count, so the second row begins at index 3 even
// though the first gave only one number.
TEST(LevelParserTest, AShortRowLeavesTheRestOfItsRowEmpty) {
    auto r = Parse("SIZE 3/2\n1\n2 2 2\n");
    EXPECT_EQ(r.mapData->map, (std::vector<int32_t>{1, 0, 0, 2, 2, 2}));
}

// Five numbers in a grid of three columns fill indices 0 to 4. The next row still starts at index
// 3, so its 3 replaces the first 2 while the second 2 remains at index 4. Running on works only
// while the grid has cells left; past the last cell the text is refused.
TEST(LevelParserTest, ALongRowRunsOnIntoTheNextAndTheNextRowWritesOverIt) {
    auto runOn = Parse("SIZE 3/3\n1 1 1 2 2\n");
    EXPECT_EQ(runOn.mapData->map, (std::vector<int32_t>{1, 1, 1, 2, 2, 0, 0, 0, 0}));
    auto overwritten = Parse("SIZE 3/3\n1 1 1 2 2\n3\n");
    EXPECT_EQ(overwritten.mapData->map, (std::vector<int32_t>{1, 1, 1, 3, 2, 0, 0, 0, 0}));
}

// A negative amount becomes 0, blanks and a carriage return around the numbers are accepted, and a
// doubled slash counts as one because empty pieces are dropped.
TEST(LevelParserTest, LimitLines) {
    struct Case {
        const char* line;
        LimitType type;
        float amount;
    };
    const Case cases[] = {
        {"LIMIT 0/-5", LimitType::MOVE, 0},
        {"LIMIT 1/90", LimitType::TIME, 90},
        {"LIMIT  0 / 25 \r", LimitType::MOVE, 25},
        {"LIMIT 0//12", LimitType::MOVE, 12},
    };
    for (const Case& c : cases) {
        auto r = Parse(std::string(c.line) + "\n");
        EXPECT_EQ(r.mapData->limitType, c.type) << c.line;
        EXPECT_EQ(r.mapData->LimitAmount(), c.amount) << c.line;
    }
}

// The setter itself clamps, so code that lowers the limit during play gets the same lower bound as
// a limit read from a text.
TEST(LevelParserTest, LimitAmountNeverGoesBelowZero) {
    MapData d;
    d.setLimitAmount(-3);
    EXPECT_EQ(d.LimitAmount(), 0);
    d.setLimitAmount(7);
    EXPECT_EQ(d.LimitAmount(), 7);
}

TEST(LevelParserTest, CarriageReturnsAndEmptyLinesAreHarmless) {
    std::string lf = "SIZE 2/2\nLIMIT 0/30\nSTARS 1/2/3\nTRAGET 2/3,2\n3 1\n1 3\n";
    std::string crlf =
        "SIZE 2/2\r\n\r\nLIMIT 0/30\r\n\n\nSTARS 1/2/3\r\nTRAGET 2/3,2\r\n3 1\r\n1 3\r\n";
    auto a = Parse(lf);
    auto b = Parse(crlf);
    EXPECT_EQ(a.mapData->map, b.mapData->map);
    EXPECT_EQ(a.mapData->colorsDict, b.mapData->colorsDict);
    EXPECT_EQ(b.mapData->LimitAmount(), 30);
    EXPECT_EQ(b.mapData->star_3_number, 3);
    // Find gives a pointer, so a missing counter is turned into -1 and fails the comparison
    // instead of being dereferenced.
    EXPECT_EQ(b.targetManager->targetInfo().Find(3) ? *b.targetManager->targetInfo().Find(3) : -1,
              2);
    // Line numbers count the dropped lines too.
    EXPECT_EQ(b.lines.stars, 6);
}

// The row 6 7 9 holds a top marker, a random ball and a stone, none of which is an ordinary ball.
// FROG and CAT are given even at limit 0; limit 4 adds two of BEAR, BIRD and DEER, and limit 9
// stops at five colours because no more can be drawn.
TEST(LevelParserTest, ALevelWithoutOrdinaryBallsGetsTheFallbackColours) {
    struct Case {
        int colorLimit;
        size_t expected;
    };
    // At most three colours can be drawn beyond FROG and CAT; a larger limit is capped.
    const Case cases[] = {{0, 2}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {9, 5}};
    // A fixed seed makes the draws the same on each run, so a failure can be repeated.
    engine::Random::InitState(7);
    for (const Case& c : cases) {
        auto r = Parse("SIZE 3/1\nCOLOR LIMIT " + std::to_string(c.colorLimit) + "\n6 7 9\n");
        const auto& dict = r.mapData->colorsDict;
        EXPECT_TRUE(r.usedColorFallback);
        ASSERT_EQ(dict.size(), c.expected) << c.colorLimit;
        EXPECT_EQ(dict.at(0), C::FROG);
        EXPECT_EQ(dict.at(1), C::CAT);
        // A set swallows repeats, so its size reaches the number of drawn colours only if they all
        // differ. Keys 0 and 1 are fixed and left out of the count.
        std::set<ItemColor> drawn;
        for (size_t k = 2; k < dict.size(); ++k) {
            ItemColor color = dict.at(static_cast<int32_t>(k));
            EXPECT_TRUE(color == C::BEAR || color == C::BIRD || color == C::DEER);
            drawn.insert(color);
        }
        EXPECT_EQ(drawn.size(), c.expected - 2) << "colours repeat";
    }
}

// The second line replaces type and entries together; nothing of 3,4 is left. targetText keeps
// just the part behind the type.
TEST(LevelParserTest, TheLastTargetLineWins) {
    auto r = Parse("TRAGET 2/3,4\nTRAGET 1/6,2\n");
    ASSERT_TRUE(r.targetManager);
    EXPECT_EQ(r.targetManager->GetTargetType(), TargetType::TOP);
    EXPECT_EQ(r.targetText, "6,2");
}

// Removing the keyword turns "SIZE 2/SIZE3" into " 2/3", which then reads as a plain size. The
// numbers may also carry a plus sign or blanks.
TEST(LevelParserTest, AKeywordIsRemovedWhereverItStands) {
    auto r = Parse("SIZE 2/SIZE3\nSTARS +1/ 2 /3 \n");
    EXPECT_EQ(r.mapData->maxCols, 2);
    EXPECT_EQ(r.mapData->maxRows, 3);
    EXPECT_EQ(r.mapData->star_1_number, 1);
    EXPECT_EQ(r.mapData->star_2_number, 2);
}

// A manager without a target never reports completion here, so such a level can't be won by having
// nothing to count.
TEST(LevelParserTest, ATargetLineOfTypeNoneKeepsTheTypeWithoutATarget) {
    auto r = Parse("TRAGET 0/3,2\n");
    ASSERT_TRUE(r.targetManager);
    EXPECT_EQ(r.targetManager->GetTargetType(), TargetType::NONE);
    EXPECT_FALSE(r.targetManager->target);
    EXPECT_FALSE(r.targetManager->CheckTargetComplete());
}

// Columns are judged before rows: 1000/1000 breaks both bounds but names the columns. A size of
// 0/0 is accepted. For the last case the number of cells wouldn't fit in 32 bits, and the text
// must be refused with the ordinary column message.
TEST(LevelParserTest, SizeIsBoundByTheWallsAndTheBoardsDepth) {
    struct Case {
        const char* size;
        const char* error;  // empty: read
    };
    const Case cases[] = {
        {"SIZE 11/100", ""},
        {"SIZE 0/0", ""},
        {"SIZE 1/1", ""},
        {"SIZE 12/10", "SIZE 12/10: at most 11 columns fit between the side walls"},
        {"SIZE 11/101", "SIZE 11/101: at most 100 rows"},
        {"SIZE 1000/1000", "SIZE 1000/1000: at most 11 columns fit between the side walls"},
        {"SIZE 1/1048576", "SIZE 1/1048576: at most 100 rows"},
        {"SIZE 2147483647/2147483647",
         "SIZE 2147483647/2147483647: at most 11 columns fit between the side walls"},
    };
    for (const Case& c : cases) {
        LevelParseResult r = LevelParser::Parse(std::string(c.size) + "\n", Catalogue());
        EXPECT_EQ(r.error, c.error) << c.size;
        // An empty expected error means the text was read, and then the error line must be 0.
        EXPECT_EQ(r.errorLine, *c.error ? 1 : 0) << c.size;
        EXPECT_EQ(static_cast<bool>(r), !*c.error) << c.size;
    }
    // A grid at the bound is made whole.
    LevelParseResult deepest = LevelParser::Parse("SIZE 11/100\n1\n", Catalogue());
    ASSERT_TRUE(deepest);
    // 11 * 100 gives 1100 cells although the text fills only one; the rest exist as empty cells.
    EXPECT_EQ(deepest.mapData->map.size(), 1100u);
}

TEST(LevelParserTest, AUtf8ByteOrderMarkIsSkipped) {
    const std::string level = "SIZE 2/1\nSTARS 1/2/3\nTRAGET 2/3,2\n3 1\n";
    auto plain = Parse(level);
    auto marked = Parse("\xEF\xBB\xBF" + level);
    EXPECT_EQ(marked.lines.size, 1);
    EXPECT_EQ(marked.lines.rows, std::vector<int>{4});
    EXPECT_EQ(marked.mapData->map, plain.mapData->map);
    EXPECT_EQ(marked.mapData->colorsDict, plain.mapData->colorsDict);
    // Only at the start: further on it is no catalogue number.
    LevelParseResult inside = LevelParser::Parse(level + "\xEF\xBB\xBF\n", Catalogue());
    EXPECT_FALSE(inside);
    EXPECT_EQ(inside.errorLine, 5);
}

// Covers both byte orders. A single S after the mark isn't a whole UTF-16 unit, so the mark alone
// has to decide the message.
TEST(LevelParserTest, AUtf16FileIsNamed) {
    for (const char* mark : {"\xFF\xFE", "\xFE\xFF"}) {
        LevelParseResult r = LevelParser::Parse(std::string(mark) + "S", Catalogue());
        EXPECT_FALSE(r);
        EXPECT_EQ(r.errorLine, 1);
        EXPECT_EQ(r.error, "the file is UTF-16 text; save the level as UTF-8");
    }
}

// The grid has 2 * 1 cells, so the third number has nowhere to go. The size and target lines
// before it were valid, yet neither the record nor the target may be handed out.
TEST(LevelParserTest, ARefusedTextKeepsNothing) {
    LevelParseResult r = LevelParser::Parse("SIZE 2/1\nTRAGET 2/3,2\n1 1 1\n", Catalogue());
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.mapData);
    EXPECT_FALSE(r.targetManager);
    EXPECT_EQ(r.errorLine, 3);
}

}  // namespace
}  // namespace game
