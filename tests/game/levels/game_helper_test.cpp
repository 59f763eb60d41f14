/*
 * Tests the helpers that the board and scoring share: score colours, signed angles, list searches
 * and lookups of item kinds and colours. The first group works on plain values built in the test.
 * The second uses a scene, where the answer depends on tags, layers, active state, the placed
 * catalogue and the current level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/board/ball_data.h"
#include "game/levels/game_helper.h"
#include "game/levels/map_manager.h"
#include "tests/game/levels/levels_fixture.h"

namespace game {
namespace {

using C = ItemColor;
using T = ItemTypes;
using P = Powerups;

// Turns byte channels into the engine's 0 to 1 range with full alpha: 255, 61, 130 becomes 1,
// about 0.24 and about 0.51.
engine::Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// The first matching rule wins, so several cases satisfy two rules at once and name the winner. A
// DEER with FIRE is purple by its colour, while a COW with FIRE has no colour rule and falls
// through to orange. Red is left when nothing matches.
TEST(GameHelperTest, ScoreColourRulesApplyInOrder) {
    struct Case {
        ItemKind kind;
        engine::Color expected;
        const char* what;
    };
    auto kind = [](C color, T type, P power = P::NONE) {
        ItemKind k(nullptr, color, type);
        k.powerUp = power;
        return k;
    };
    const engine::Color pink = Rgb(255, 61, 130), yellow = Rgb(254, 205, 36),
                        green = Rgb(25, 201, 27), blue = Rgb(41, 178, 255),
                        orange = Rgb(255, 90, 4), purple = Rgb(193, 58, 196), red = Rgb(255, 0, 0);
    const Case cases[] = {
        {kind(C::CAT, T::Simple), pink, "CAT"},
        {kind(C::Unbreakable, T::Extra, P::TRIPLE), pink, "Extra before TRIPLE"},
        {kind(C::FROG, T::Simple), yellow, "FROG"},
        {kind(C::PIG, T::Simple, P::TRIPLE), yellow, "TRIPLE"},
        {kind(C::BIRD, T::Simple, P::WATER), green, "BIRD before WATER"},
        {kind(C::PIG, T::Simple, P::GROW), green, "GROW"},
        {kind(C::breakable, T::Breakable), blue, "stone"},
        {kind(C::BEAR, T::Simple), blue, "BEAR"},
        {kind(C::PIG, T::Simple, P::WATER), blue, "WATER"},
        {kind(C::OWL, T::Simple), orange, "OWL"},
        {kind(C::DEER, T::Simple, P::FIRE), purple, "DEER before FIRE"},
        {kind(C::COW, T::Simple, P::FIRE), orange, "FIRE"},
        {kind(C::PIG, T::Simple), red, "PIG"},
        {kind(C::MOUSE, T::Cub), red, "crate"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameHelper::GetScoreColor(c.kind), c.expected) << c.what;
}

// Counterclockwise turns are negative: from right to up is -90, and back is 90. Length does not
// matter, so (2,0) to (3,3) is -45. Exact opposites give +180, and a zero or extremely short
// vector gives 0 instead of a meaningless angle.
TEST(GameHelperTest, VectorAngleIsSignedByTurningDirection) {
    struct Case {
        engine::Vector2 from, to;
        float expected;
    };
    const Case cases[] = {
        {{1, 0}, {0, 1}, -90},  {{0, 1}, {1, 0}, 90},        {{1, 0}, {1, 0}, 0},
        {{1, 0}, {-1, 0}, 180}, {{2, 0}, {3, 3}, -45},       {{0, 0}, {1, 1}, 0},
        {{1, 1}, {0, 0}, 0},    {{1e-9f, 0}, {0, 1e-9f}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GameHelper::VectorAngle(c.from, c.to), c.expected, 1e-3)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
}

// The lists hold pointers, and two balls with equal contents are still different balls.
TEST(GameHelperTest, ListHelpersCompareByIdentity) {
    int a = 1, b = 1, c = 2;
    std::vector<int*> list{&a, &c};
    EXPECT_TRUE(GameHelper::findInArray(list, &a));
    EXPECT_FALSE(GameHelper::findInArray(list, &b));  // equal contents, another ball

    std::vector<int*> from{&b, &a, &b, &c};
    // The target already holds c. Adding b, a, b, c in order skips the second b and the known c,
    // which leaves c, b, a.
    std::vector<int*> into{&c};
    std::vector<int*>& result = GameHelper::addFrom(from, into);
    EXPECT_EQ(&result, &into);
    EXPECT_EQ(into, (std::vector<int*>{&c, &b, &a}));

    void (*f)() = [] {};
    void (*g)() = [] {};
    // Function pointers are likewise matched by address.
    std::vector<void (*)()> callbacks{f};
    EXPECT_TRUE(GameHelper::checkFuncationInAcitonList(callbacks, f));
    EXPECT_FALSE(GameHelper::checkFuncationInAcitonList(callbacks, g));
}

// Entry 1 has the right colour but is Breakable, so the search passes it and stops at entry 2,
// ahead of the equal entry 3. The result points into the given catalogue, or is null when no entry
// fits.
TEST(GameHelperTest, ItemKindByColourIsTheFirstOrdinaryEntry) {
    std::vector<ItemKind> catalogue{{},
                                    {nullptr, C::CAT, T::Breakable},
                                    {nullptr, C::CAT, T::Simple},
                                    {nullptr, C::CAT, T::Simple}};
    EXPECT_EQ(GameHelper::GetItemKindByColor(C::CAT, catalogue), &catalogue[2]);
    EXPECT_EQ(GameHelper::GetItemKindByColor(C::OWL, catalogue), nullptr);
}

class GameHelperSceneTest : public testing::LevelsFixture {
protected:
    GameHelperSceneTest() { editor = PlaceCatalogue(); }

    /// A ball of catalogue entry `kind`, on the board or in the shooter.
    void Ball(int kind, bool inShooter = false, bool active = true) {
        engine::GameObject* object = engine::CreateGameObject("ball");
        object->setTag("Ball");
        // The layer is what separates a board ball from one in the shooter; both carry the same
        // tag.
        object->setLayer(engine::Layers::NameToLayer(inShooter ? "NewBall" : "Ball"));
        object->AddComponent<BallData>()->setItemKind(&editor->itemKinds[kind]);
        object->SetActive(active);
    }

    GameEditorBase* editor = nullptr;
};

// Keys count up from 0 in the order colours are first met: entry 3 gives CAT, entry 1 gives BEAR,
// and the second 3 adds nothing. Each other object would break the result if its filter failed,
// such as the inactive ball of entry 2.
TEST_F(GameHelperSceneTest, ColoursInGameAreTheBoardsOrdinaryBallsInOrderFound) {
    ASSERT_TRUE(editor);
    Ball(3);
    Ball(1);
    Ball(3);
    Ball(9);        // a CAT power ball: CAT is known already
    Ball(11);       // stone
    Ball(7);        // random ball
    Ball(4, true);  // DEER only in the shooter
    Ball(2, false, false);
    engine::CreateGameObject("untagged")
        ->AddComponent<BallData>()
        ->setItemKind(&editor->itemKinds[5]);
    // Tagged as a ball but without ball data, so the search must pass over it rather than read a
    // missing component.
    engine::CreateGameObject("no kind")->setTag("Ball");
    EXPECT_EQ(GameHelper::GetColorsInGame(),
              (std::map<int32_t, ItemColor>{{0, C::CAT}, {1, C::BEAR}}));
}

// Entries 10, 11 and 14 do not count as ordinary balls, and entry 3 would, but it sits in the
// shooter.
TEST_F(GameHelperSceneTest, ABoardWithoutOrdinaryBallsHasNoColours) {
    Ball(10);
    Ball(11);
    Ball(14);
    Ball(3, true);
    EXPECT_TRUE(GameHelper::GetColorsInGame().empty());
}

TEST_F(GameHelperSceneTest, ItemKindByColourReadsTheScenesCatalogue) {
    EXPECT_EQ(GameHelper::GetItemKindByColor(C::CAT), &editor->itemKinds[3]);
    // Once the catalogue's object is destroyed the lookup returns null, not a pointer into the old
    // entries.
    engine::Destroy(editor->gameObject());
    EXPECT_EQ(GameHelper::GetItemKindByColor(C::CAT), nullptr);
}

TEST_F(GameHelperSceneTest, RandomColourComesFromTheCurrentLevel) {
    MapManager* manager = MapManager::Instance();
    ASSERT_TRUE(manager->LoadMapData(1));
    std::set<ItemColor> seen;
    // With four colours in the level, 200 draws practically guarantee that each is seen, and the
    // exact set rules out colours from outside it.
    for (int i = 0; i < 200; ++i) seen.insert(GameHelper::GetRandomColor());
    EXPECT_EQ(seen, (std::set<ItemColor>{C::BEAR, C::CAT, C::BIRD, C::FROG}));

    manager->LoadMapData(77);  // missing: no colours
    // Drops whatever loading the missing level logged, so only the error from GetRandomColor is
    // counted. FROG is its fallback when there is nothing to draw from.
    logs.Clear();
    EXPECT_EQ(GameHelper::GetRandomColor(), C::FROG);
    EXPECT_EQ(Errors("GetRandomColor: the current level has no colours"), 1);
}

// The search must cope with a null entry, accept only the full name, and ignore an object that was
// destroyed while the list still refers to it.
TEST_F(GameHelperSceneTest, PrefabExistsByExactNameAmongLivingObjects) {
    engine::Ref<engine::GameObject> star = engine::CreateGameObject("star");
    engine::Ref<engine::GameObject> gone = engine::CreateGameObject("moon");
    std::vector<engine::Ref<engine::GameObject>> list{nullptr, star, gone};
    engine::Destroy(gone);
    EXPECT_TRUE(GameHelper::IsPrefabExist("star", list));
    EXPECT_FALSE(GameHelper::IsPrefabExist("sta", list));
    EXPECT_FALSE(GameHelper::IsPrefabExist("moon", list));
}

}  // namespace
}  // namespace game
