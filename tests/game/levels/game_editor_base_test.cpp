/*
 * Checks that the item catalogue and the game constants arrive from content as typed values, and
 * that whatever content leaves out keeps its default. The first tests read the fixture's catalogue
 * through a placed GameEditorBase; the later ones use bare objects without the levels fixture.
 * They also fix the names and numbers of the enums that level content relies on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/boost_type.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/level_data_base.h"
#include "game/levels/limit_type.h"
#include "game/levels/target_type.h"
#include "tests/game/levels/levels_fixture.h"

namespace game {
namespace {

class GameEditorBaseTest : public testing::LevelsFixture {};

TEST_F(GameEditorBaseTest, ReadsTheCatalogueAndConstantsFromContent) {
    GameEditorBase* editor = PlaceCatalogue();
    ASSERT_TRUE(editor);
    EXPECT_EQ(GameEditorBase::Instance().get(), editor);
    EXPECT_EQ(ErrorCount(), 0);
    // Asserted, not just expected, because the checks below index up to entry 14.
    ASSERT_EQ(editor->itemKinds.size(), 15u);

    const ItemKind& bear = editor->itemKinds[1];
    ASSERT_TRUE(bear.sprite);
    EXPECT_EQ(bear.color, ItemColor::BEAR);
    EXPECT_EQ(bear.itemType, ItemTypes::Simple);
    const ItemKind& power = editor->itemKinds[9];
    EXPECT_EQ(power.powerUp, Powerups::FIRE);
    EXPECT_EQ(power.score, 30);
    EXPECT_EQ(editor->itemKinds[11].appearBallAfterDestroyNum, 3);
    EXPECT_EQ(editor->itemKinds[14].applyingPrefab, ApplyingPrefabTypes::Apply);
    EXPECT_EQ(editor->itemKinds[14].itemType, ItemTypes::Extra);
    // Unset fields keep their defaults.
    EXPECT_EQ(editor->itemKinds[2].score, 10);
    EXPECT_EQ(editor->itemKinds[2].powerUp, Powerups::NONE);

    // FailedCost is overridden; the rest are the defaults.
    EXPECT_EQ(editor->FailedCost, 7);
    EXPECT_EQ(editor->ExtraFailedMoves, 5);
    EXPECT_EQ(editor->CapOfLife, 5);
    EXPECT_EQ(editor->TotalTimeForRestLifeMin, 15);
    EXPECT_EQ(editor->TotalTimeForRestLifeSec, 60);
    EXPECT_EQ(editor->CostIfRefill, 12);
    EXPECT_EQ(editor->FirstGems, 10);
}

// An entry without a sprite still takes a slot, with an empty name, so a position in the list
// equals the catalogue number. Skipping entry 0 would move "bear" from 1 to 0.
TEST_F(GameEditorBaseTest, ItemsNameHasOneSlotPerEntryEmptyWithoutASprite) {
    GameEditorBase* editor = PlaceCatalogue();
    ASSERT_TRUE(editor);
    std::vector<std::string> names = editor->GetItemsName();
    ASSERT_EQ(names.size(), editor->itemKinds.size());
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[1], "bear");
    EXPECT_EQ(names[2], "");
    EXPECT_EQ(names[6], "top");
}

TEST(LevelDataBaseTest, StartsWithTheDefaultConstantsAndNoItems) {
    LevelDataBase data;
    EXPECT_EQ(data.CapOfLife, 5);
    EXPECT_EQ(data.TotalTimeForRestLifeHours, 0);
    EXPECT_EQ(data.FailedCost, 5);
    EXPECT_TRUE(data.items.empty());
}

// FromName reports success and writes the value through its second argument, while ToString goes
// the other way. Changing a number checked here would give existing levels another meaning.
TEST(ItemKindTest, DefaultsAndNameTables) {
    ItemKind kind;
    EXPECT_EQ(kind.score, 10);
    EXPECT_EQ(kind.itemType, ItemTypes::Simple);
    EXPECT_FALSE(kind.sprite);

    // Names read from content must map to the stable numbers of the level format.
    ItemColor color{};
    ASSERT_TRUE(FromName("PANANDER", color));
    EXPECT_EQ(static_cast<int32_t>(color), 7);
    ASSERT_TRUE(FromName("breakable", color));
    EXPECT_EQ(static_cast<int32_t>(color), 13);
    // Matching is by exact case: "breakable" is a name, "Bear" is not.
    EXPECT_FALSE(FromName("Bear", color));
    // A value without a name turns into an empty string instead of failing.
    EXPECT_EQ(ToString(static_cast<ItemColor>(0)), "");
    EXPECT_EQ(ToString(ItemTypes::Breakable), "Breakable");
    EXPECT_EQ(ToString(TargetType::ROUND), "ROUND");
    BoostType boost{};
    ASSERT_TRUE(FromName("DartBoost", boost));
    EXPECT_EQ(static_cast<int32_t>(boost), 3);
    LimitType limit{};
    ASSERT_TRUE(FromName("TIME", limit));
    EXPECT_EQ(static_cast<int32_t>(limit), 1);
    Powerups power{};
    ASSERT_TRUE(FromName("GROW", power));
    EXPECT_EQ(static_cast<int32_t>(power), 4);
}

}  // namespace
}  // namespace game
