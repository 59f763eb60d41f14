/*
 * Loads fixture levels through MapManager with the engine running and checks what its accessors
 * answer. The catalogue must be in the scene before a level is loaded, so the fixture places it
 * first. The manager keeps two things with different lifetimes: the current record, which
 * LoadMapData replaces, and the target, which changes only when a text brings a new one. Several
 * tests exist to hold these two apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/map_manager.h"
#include "tests/game/levels/levels_fixture.h"

namespace game {
namespace {

using C = ItemColor;

class MapManagerTest : public testing::LevelsFixture {
protected:
    // The base class has already built the engine and set the root, both needed to place the
    // object. The result may be null, which some tests assert against before loading.
    MapManagerTest() { editor = PlaceCatalogue(); }
    GameEditorBase* editor = nullptr;
    MapManager manager;
};

// The returned record and the current one must be the same object, so later writes through the
// manager show in both. Colour keys follow the grid: 1, 3, 2 and 5 appear in that order and give
// BEAR, CAT, BIRD and FROG.
TEST_F(MapManagerTest, LoadsALevelAndAnswersForIt) {
    ASSERT_TRUE(editor);
    auto data = manager.LoadMapData(1);
    ASSERT_TRUE(data);
    EXPECT_EQ(manager.mapData, data);
    EXPECT_EQ(manager.maxCol(), 5);
    EXPECT_EQ(manager.maxRow(), 3);
    EXPECT_EQ(manager.map(), (std::vector<int32_t>{1, 3, 3, 0, 2, 0, 1, 9, 11, 0, 3, 0, 0, 0, 5}));
    // The CAT power ball (9) and the stone (11) add no colour of their own.
    EXPECT_EQ(manager.colorDict(), (std::map<int32_t, ItemColor>{
                                       {0, C::BEAR}, {1, C::CAT}, {2, C::BIRD}, {3, C::FROG}}));
    EXPECT_EQ(manager.powerups(), (std::array<int32_t, 4>{1, 1, 0, 0}));
    EXPECT_EQ(manager.star_1_number(), 100);
    EXPECT_EQ(manager.star_2_number(), 200);
    EXPECT_EQ(manager.star_3_number(), 300);
    EXPECT_EQ(manager.limitType(), LimitType::MOVE);
    EXPECT_EQ(manager.LimitAmount(), 30);
    EXPECT_EQ(manager.targetType(), TargetType::ANIMAL);
    std::vector<TargetCounts::Entry> info(manager.targetInfo().begin(), manager.targetInfo().end());
    EXPECT_EQ(info, (std::vector<TargetCounts::Entry>{{3, 4}, {1, 2}}));
    EXPECT_FALSE(manager.checkLevelComplete());
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(MapManagerTest, ALevelSavedWithAByteOrderMarkLoadsLikeThePlainOne) {
    ASSERT_TRUE(editor);
    auto plain = manager.LoadMapData(1);
    auto marked = manager.LoadMapData(5);  // level 1 behind a UTF-8 byte-order mark
    ASSERT_TRUE(plain && marked);
    EXPECT_EQ(marked->map, plain->map);
    EXPECT_EQ(marked->colorsDict, plain->colorsDict);
    EXPECT_EQ(marked->maxCols, 5);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(MapManagerTest, ReadsAWindowsFileWithATimeLimit) {
    ASSERT_TRUE(manager.LoadMapData(2));
    EXPECT_EQ(manager.limitType(), LimitType::TIME);
    EXPECT_EQ(manager.LimitAmount(), 90);
    EXPECT_EQ(manager.targetType(), TargetType::TOP);
    EXPECT_EQ(manager.map(), (std::vector<int32_t>{6, 6, 6, 0, 1, 2, 0, 0}));
}

// The level starts with 30 moves, so taking 31 would give -1 and is held at 0. The setters write
// into the current record.
TEST_F(MapManagerTest, TheLimitCanBeWrittenButNotBelowZero) {
    ASSERT_TRUE(manager.LoadMapData(1));
    manager.setLimitAmount(manager.LimitAmount() - 31);
    EXPECT_EQ(manager.LimitAmount(), 0);
    manager.setLimitType(LimitType::TIME);
    EXPECT_EQ(manager.mapData->limitType, LimitType::TIME);
}

// The limit is set to 3 first so that the 40 read afterwards can only come from a new record. A
// caller that ignores the null result thus finds an empty map next to the target of the level
// before.
TEST_F(MapManagerTest, AMissingLevelLeavesAFreshRecordAndThePreviousTarget) {
    ASSERT_TRUE(manager.LoadMapData(1));
    auto target = manager.targetManager;
    manager.setLimitAmount(3);
    EXPECT_FALSE(manager.LoadMapData(77));
    EXPECT_EQ(Errors("level/77"), 1);
    EXPECT_EQ(manager.LimitAmount(), 40);
    EXPECT_TRUE(manager.map().empty());
    EXPECT_TRUE(manager.colorDict().empty());
    EXPECT_EQ(manager.targetManager, target);
}

// Level 3 supplies a FISH target, and the text processed after it names none, so the same target
// object must remain in place.
TEST_F(MapManagerTest, ALevelWithoutATargetLineKeepsThePreviousTarget) {
    ASSERT_TRUE(manager.LoadMapData(3));
    auto fish = manager.targetManager;
    ASSERT_TRUE(manager.processGameDataFromString("SIZE 2/1\n1 2\n"));
    EXPECT_EQ(manager.targetManager, fish);
    EXPECT_EQ(manager.targetType(), TargetType::FISH);
}

// The call still has a side effect: its target replaces the manager's. Afterwards the record
// belongs to level 1 while the target is the FISH one of the other text.
TEST_F(MapManagerTest, ProcessingATextDoesNotMakeItTheCurrentRecord) {
    ASSERT_TRUE(manager.LoadMapData(1));
    auto current = manager.mapData;
    auto other = manager.processGameDataFromString("SIZE 2/1\nTRAGET 3/10,1\n10 10\n");
    ASSERT_TRUE(other);
    EXPECT_EQ(manager.mapData, current);
    EXPECT_EQ(manager.targetType(), TargetType::FISH);
}

TEST_F(MapManagerTest, WithoutACatalogueInTheSceneTheLevelIsRefused) {
    // Destroyed before the first load, so the manager has had no chance to meet the catalogue. The
    // editor pointer must not be used after this.
    engine::Destroy(editor->gameObject());
    EXPECT_FALSE(manager.LoadMapData(1));
    EXPECT_EQ(Errors("level/1: no item catalogue (GameEditorBase) in the scene"), 1);
}

// The accessors must answer before anything is loaded, when no target exists to ask. Having no
// target counts as not won, unlike a target with no entries.
TEST_F(MapManagerTest, BeforeAnyTargetThereIsNothingToCountOrWin) {
    EXPECT_EQ(manager.targetType(), TargetType::NONE);
    EXPECT_TRUE(manager.targetInfo().empty());
    EXPECT_FALSE(manager.checkLevelComplete());
}

// Number 10 is a crate in the fixture catalogue, so the level has no ordinary ball. The cap is
// logged as information, and the level still loads.
TEST_F(MapManagerTest, AFallbackAboveFiveColoursIsCappedAndSaidSo) {
    auto data = manager.processGameDataFromString("SIZE 1/1\nCOLOR LIMIT 8\n10\n");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->colorsDict.size(), 5u);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "COLOR LIMIT 8 without ordinary balls"));
}

}  // namespace
}  // namespace game
