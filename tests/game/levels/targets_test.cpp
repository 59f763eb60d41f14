/*
 * Follows a target from its text to a won level. Target reads number and count pairs and lowers
 * them, TargetManager picks the kind of target and announces counts, and MapManager turns a
 * destroyed piece into the catalogue number to count. The first tests need no engine; the counting
 * tests place the fixture catalogue and real ball components, because the number depends on
 * catalogue order, the piece and its row.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "game/board/ball_data.h"
#include "game/levels/map_manager.h"
#include "game/levels/target_manager.h"
#include "tests/game/levels/levels_fixture.h"

namespace game {
namespace {

// Copies the counters into a vector so that gtest can compare them, order included.
std::vector<TargetCounts::Entry> Entries(const TargetCounts& counts) {
    return {counts.begin(), counts.end()};
}

// Numbers of zero or less are dropped without an error, so "0,4" succeeds and leaves no counter at
// all. Empty pieces between bars are skipped and blanks round the numbers are allowed.
TEST(TargetTest, ReadsEntriesInOrderAndIgnoresNumbersOfZeroOrLess) {
    struct Case {
        const char* text;
        std::vector<TargetCounts::Entry> expected;
    };
    const Case cases[] = {
        {"3,12|5,8", {{3, 12}, {5, 8}}},
        {"0,4|3,2", {{3, 2}}},
        {"-2,1|7,1", {{7, 1}}},
        {"|5,8||3,1|", {{5, 8}, {3, 1}}},
        {" 4 , 6 ", {{4, 6}}},
        {"0,4", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Target target;
        std::string error;
        ASSERT_TRUE(target.setTargetInfo(c.text, error)) << c.text << ": " << error;
        EXPECT_EQ(Entries(target.targetInfo()), c.expected) << c.text;
    }
}

TEST(TargetTest, ARepeatedNumberIsRefused) {
    Target target;
    std::string error;
    EXPECT_FALSE(target.setTargetInfo("3,5|3,2", error));
    EXPECT_EQ(error, "target names catalogue number 3 twice");
}

// Five reports against a count of 2 leave 0, not -3, and number 9 changes nothing because it has
// no counter. Completion needs all counters at zero: with 3 used up, the one left under 5 still
// holds it back.
TEST(TargetTest, CountingLowersOneCounterAndStopsAtZero) {
    Target target;
    std::string error;
    ASSERT_TRUE(target.setTargetInfo("3,2|5,1", error));
    target.AddTargetCount(3);
    EXPECT_EQ(Entries(target.targetInfo()), (std::vector<TargetCounts::Entry>{{3, 1}, {5, 1}}));
    for (int i = 0; i < 4; ++i) target.AddTargetCount(3);
    target.AddTargetCount(9);  // not a counter of this target
    EXPECT_EQ(Entries(target.targetInfo()), (std::vector<TargetCounts::Entry>{{3, 0}, {5, 1}}));
    EXPECT_FALSE(target.CheckTargetComplete());
    target.AddTargetCount(5);
    EXPECT_TRUE(target.CheckTargetComplete());
}

// With no counter left to lower, nothing stands in the way of completion. The level checker
// reports such a target for this reason.
TEST(TargetTest, ATargetWithoutValidEntriesIsCompleteAtOnce) {
    Target target;
    std::string error;
    ASSERT_TRUE(target.setTargetInfo("0,4", error));
    EXPECT_TRUE(target.CheckTargetComplete());
}

// typeid on the dereferenced pointer gives the class of the object really made, not the declared
// base. Types outside the known range are kept as they are, and setting a target on them succeeds
// without storing anything.
TEST(TargetManagerTest, MakesTheTargetOfItsType) {
    EXPECT_EQ(typeid(*TargetManager(TargetType::TOP).target), typeid(TopTarget));
    EXPECT_EQ(typeid(*TargetManager(TargetType::ANIMAL).target), typeid(AnimalTarget));
    EXPECT_EQ(typeid(*TargetManager(TargetType::FISH).target), typeid(FishTarget));
    EXPECT_EQ(typeid(*TargetManager(TargetType::ROUND).target), typeid(RoundTarget));
    for (int32_t type : {0, 5, -1}) {
        TargetManager none(static_cast<TargetType>(type));
        EXPECT_FALSE(none.target);
        EXPECT_EQ(static_cast<int32_t>(none.GetTargetType()), type);
        std::string error;
        EXPECT_TRUE(none.setTarget("3,2", error));
        EXPECT_TRUE(none.targetInfo().empty());
        EXPECT_FALSE(none.CheckTargetComplete());
    }
}

TEST(TargetManagerTest, EveryCountIsAnnounced) {
    TargetManager manager(TargetType::ANIMAL);
    std::string error;
    ASSERT_TRUE(manager.setTarget("3,2", error));
    int announced = 0;
    int seenCount = -1;
    // The event is static and so shared by all managers. The listener captures local variables by
    // reference, so it has to be removed before the test returns.
    auto token = TargetManager::onTargetChanged += [&] {
        ++announced;
        seenCount = *manager.targetInfo().Find(3);
    };
    manager.AddTargetCount(3);
    // Number 8 has no counter, yet the call is still announced: two announcements, while the
    // counter of 3 falls only once, from 2 to 1.
    manager.AddTargetCount(8);
    TargetManager::onTargetChanged -= token;
    EXPECT_EQ(announced, 2);
    // The listener sees the counter already changed.
    EXPECT_EQ(seenCount, 1);
}

// Which number a destroyed piece is counted under, on the fixture catalogue:
// 1 BEAR, 3 CAT, 6 Top, 8 Rotation, 9 CAT power ball, 10 crate, 11 stone, 12 iced ball.
class TargetCountingTest : public testing::LevelsFixture {
protected:
    // The catalogue has to be in the scene before CountOne runs, because processing a target line
    // looks it up there.
    TargetCountingTest() { editor = PlaceCatalogue(); }

    /// The counters after one piece of catalogue entry `kind` in `row` is reported.
    std::vector<TargetCounts::Entry> CountOne(const std::string& targetLine, int kind, int row) {
        // A new manager for each call starts the counters from the target line, so cases can't
        // influence one another.
        MapManager manager;
        EXPECT_TRUE(manager.processGameDataFromString(targetLine + "\n"));
        auto* ball = engine::CreateGameObject("ball")->AddComponent<BallData>();
        // The ball is given a pointer into the editor's own list, so the editor must stay alive
        // while the ball is in use.
        ball->setItemKind(&editor->itemKinds[kind]);
        ball->row = row;
        manager.AddTargetCount(*ball);
        return Entries(manager.targetInfo());
    }

    GameEditorBase* editor = nullptr;
};

// The number depends on the target type as much as on the piece: a BEAR ball in row 0 lowers 6
// under TOP but 1 under ANIMAL. A piece whose number has no counter leaves the list unchanged, as
// the crate does under ANIMAL.
TEST_F(TargetCountingTest, EachTargetTypeCountsUnderItsOwnNumber) {
    struct Case {
        const char* target;
        int kind;
        int row;
        std::vector<TargetCounts::Entry> after;
    };
    const Case cases[] = {
        // TOP: any piece of row 0 counts under the first Top entry; other rows count nowhere.
        {"TRAGET 1/6,3", 1, 0, {{6, 2}}},
        {"TRAGET 1/6,3", 6, 0, {{6, 2}}},
        {"TRAGET 1/6,3", 1, 1, {{6, 3}}},
        // ANIMAL: under the first entry of the colour, so the CAT power ball counts as 3.
        {"TRAGET 2/3,4|1,2", 3, 5, {{3, 3}, {1, 2}}},
        {"TRAGET 2/3,4|1,2", 9, 5, {{3, 3}, {1, 2}}},
        {"TRAGET 2/3,4|1,2", 1, 0, {{3, 4}, {1, 1}}},
        {"TRAGET 2/3,4|1,2", 10, 0, {{3, 4}, {1, 2}}},
        // FISH and ROUND: under the first entry of the type, so an iced ball counts as a stone.
        {"TRAGET 3/10,2", 10, 2, {{10, 1}}},
        {"TRAGET 3/10,2", 3, 2, {{10, 2}}},
        {"TRAGET 4/8,1|11,2", 8, 1, {{8, 0}, {11, 2}}},
        {"TRAGET 4/8,1|11,2", 12, 1, {{8, 1}, {11, 1}}},
    };
    // CountOne dereferences the editor, so the test has to stop here if the catalogue was not
    // placed.
    ASSERT_TRUE(editor);
    for (const Case& c : cases)
        EXPECT_EQ(CountOne(c.target, c.kind, c.row), c.after)
            << c.target << " kind " << c.kind << " row " << c.row;
}

// The row of the ball is left at its initial value, which has to count as row 0 for the TOP target
// to move. Completion is checked before each report, with 3, 2 and 1 still to go, and must hold
// only after the third.
TEST_F(TargetCountingTest, CountingToTheEndCompletesTheLevel) {
    MapManager manager;
    ASSERT_TRUE(manager.LoadMapData(2));  // TOP, 3 pieces of row 0
    auto* ball = engine::CreateGameObject("ball")->AddComponent<BallData>();
    ball->setItemKind(&editor->itemKinds[6]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(manager.checkLevelComplete());
        manager.AddTargetCount(*ball);
    }
    EXPECT_TRUE(manager.checkLevelComplete());
}

// The catalogue has neither a Top nor a Cub entry, so both searches fail with -1, the first even
// without a piece. NONE gives 0 instead, which can't match a counter either, since targets drop
// numbers of zero or less.
TEST(TargetNumberTest, NoMatchingEntryGivesMinusOne) {
    std::vector<ItemKind> catalogue{{}, {nullptr, ItemColor::BEAR, ItemTypes::Simple}};
    ItemKind crate(nullptr, ItemColor::Unbreakable, ItemTypes::Cub);
    EXPECT_EQ(MapManager::TargetNumberOf(TargetType::TOP, nullptr, 0, catalogue), -1);
    EXPECT_EQ(MapManager::TargetNumberOf(TargetType::FISH, &crate, 0, catalogue), -1);
    EXPECT_EQ(MapManager::TargetNumberOf(TargetType::NONE, &crate, 0, catalogue), 0);
}

}  // namespace
}  // namespace game
