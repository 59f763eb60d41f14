/*
 * Checks how creatorBall lays out a level's cells and fills them with balls. A level is chosen
 * first, then cells are made, then balls, then neighbour lists; the fixture's BuildCells and
 * BuildBoard run that sequence, and each test picks the stage it needs. Positions follow from a
 * spacing of 0.67, a shift of 0.33 for odd rows and an origin that moves with the level's width.
 * Names are numbered from the tagged objects in the scene, and drawn colours depend on the shared
 * random state, which some tests reseed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "game/board/board_layers.h"

namespace game {
namespace {

using testing::BoardFixture;

// Slack for positions that add up several float steps; it is tiny beside the cell spacing of 0.67.
// Values stored directly are compared with EXPECT_FLOAT_EQ.
constexpr float kNear = 1e-4f;

class GridTest : public BoardFixture {};

TEST_F(GridTest, ConstructorScalesTheCellTemplateAndMovesTheOriginToXZero) {
    UseLevel("top");
    // Constructing is enough to move the origin from x = 1.5 to 0; its height stays, and no cell
    // is made.
    creatorBall built(board->transform());
    EXPECT_FLOAT_EQ(board->transform().position().x, 0);
    EXPECT_FLOAT_EQ(board->transform().position().y, kOriginY);
    // Read through the loader and not from a cell, so the new scale is seen in the template from
    // which later cells are made.
    auto box = Loader::LoadPrefab("Objects/box");
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->root["transform"]["scale"][0].get<float>(), 0.67f);
    EXPECT_FLOAT_EQ(box->root["transform"]["scale"][1].get<float>(), 0.67f);
}

TEST_F(GridTest, LoadMapDataTakesTheSizeOfThePlayersCurrentLevel) {
    // No level is chosen here: loadMapData finds the player's current one itself, from the data
    // the fixture has initialised.
    creatorBall built(board->transform());
    auto record = built.loadMapData();
    ASSERT_TRUE(record);
    EXPECT_EQ(built.maxCols(), 11);  // content level 1
    EXPECT_EQ(built.maxRows(), 10);
}

// Half the width is counted in whole columns. Eleven columns give 5 * 0.67 + 0.15 = 3.5 to the
// left of zero, ten give 4 * 0.67 + 0.15 = 2.83.
struct OriginCase {
    const char* level;
    int cols;
    float firstX;
};

class GridOriginTest : public BoardFixture, public ::testing::WithParamInterface<OriginCase> {};

TEST_P(GridOriginTest, CellsStandFromTheShiftedOriginWithOddRowsShiftedRight) {
    const auto& c = GetParam();
    creatorBall& g = BuildCells(c.level);
    ASSERT_EQ(g.maxCols(), c.cols);
    // The origin object itself is moved to the first cell's x, so its position after the build
    // differs from the one the constructor set.
    EXPECT_NEAR(board->transform().position().x, c.firstX, kNear);
    SquareData* first = g.GetSquare(0, 0);
    // For the level of eleven columns the first cell stands at (-3.5, 4), the one below at (-3.17,
    // 3.33) and the next in its row at (-2.83, 4).
    SquareData* below = g.GetSquare(1, 0);
    SquareData* next = g.GetSquare(0, 1);
    ASSERT_TRUE(first && below && next);
    EXPECT_NEAR(first->transform().position().x, c.firstX, kNear);
    EXPECT_NEAR(first->transform().position().y, kOriginY, kNear);
    EXPECT_NEAR(below->transform().position().x, c.firstX + 0.33f, kNear);
    EXPECT_NEAR(below->transform().position().y, kOriginY - 0.67f, kNear);
    EXPECT_NEAR(next->transform().position().x, c.firstX + 0.67f, kNear);
    EXPECT_FLOAT_EQ(below->offset, 0.33f);
    EXPECT_FLOAT_EQ(first->offset, 0);
    EXPECT_EQ(first->transform().parent(), &top->transform());
    EXPECT_EQ(first->gameObject().tag(), "Mesh");
    // The name is numbered after the cell took it up.
    EXPECT_EQ(first->thisName, "box(Clone)");
    EXPECT_EQ(first->gameObject().name(), "box(Clone)1");
}

INSTANTIATE_TEST_SUITE_P(Widths, GridOriginTest,
                         ::testing::Values(OriginCase{"top", 11, -3.5f},
                                           // integer division first: 4 * 0.67 + 0.15
                                           OriginCase{"ten", 10, -2.83f}));

TEST_F(GridTest, CellsAreListedRowByRowWithTheirPlaceAndANumberedName) {
    creatorBall& g = BuildCells("top");
    ASSERT_EQ(g.squarelist().size(), 11u * 12u);
    std::set<std::string> names;
    for (size_t i = 0; i < g.squarelist().size(); ++i) {
        const auto& cell = g.squarelist()[i];
        // The list runs row by row, so index 25 in a grid of eleven columns is row 2, column 3.
        EXPECT_EQ(cell->row, static_cast<int>(i / 11));
        EXPECT_EQ(cell->col, static_cast<int>(i % 11));
        names.insert(cell->gameObject().name());
    }
    // A repeated name would collapse in the set and make it smaller than the list.
    EXPECT_EQ(names.size(), g.squarelist().size());
    EXPECT_EQ(g.lastRow(), 11);
}

TEST_F(GridTest, NamesNumberEveryObjectOfTheTagSoFar) {
    // Objects tagged before the board count too; an inactive one does not.
    engine::CreateGameObject("stray")->setTag("Mesh");
    engine::GameObject* hidden = engine::CreateGameObject("hidden");
    hidden->setTag("Ball");
    hidden->SetActive(false);
    engine::CreateGameObject("loose")->setTag("Ball");
    creatorBall& g = BuildBoard("top");
    g.addSquare();
    const auto& cells = g.squarelist();
    ASSERT_EQ(cells.size(), 11u * 13u);
    // The stray object counts as 1, so the first cell is 2 and the cell at index i is i + 2. The
    // row added afterwards carries on the same numbering, up to 144.
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(cells[i]->gameObject().name(), cells[i]->thisName + std::to_string(i + 2));
    // Balls are made row by row; each name counts the loose ball and the balls before it.
    int number = 1;
    for (const auto& cell : cells) {
        BallBase* ball = cell->Busy();
        if (!ball) continue;
        // Raised before the comparison, since the loose ball already holds 1 and the first ball of
        // the map is number 2. The centre piece is counted as well, though its name no longer
        // shows it.
        ++number;
        const std::string name = ball->gameObject().name();
        if (name == "centerball") continue;  // renamed once numbered
        EXPECT_EQ(name.substr(name.find(')') + 1), std::to_string(number)) << name;
    }
    // Keeps the loop from passing without having compared anything: at least ten balls must have
    // been met.
    EXPECT_GT(number, 10);
    BallBase* launcher = g.createrBall({0, 0, 0}, ItemColor::BEAR, 1, true, nullptr);
    ASSERT_TRUE(launcher);
    const std::string name = launcher->gameObject().name();
    // A new ball counts itself, so its number equals the number of tagged balls found after it is
    // made.
    EXPECT_EQ(name.substr(name.find(')') + 1),
              std::to_string(engine::FindGameObjectsWithTag("Ball").size()));
}

struct ClampCase {
    int row, col, expectRow, expectCol;
};

class GetSquareTest : public BoardFixture, public ::testing::WithParamInterface<ClampCase> {};

// Row and column are clamped separately: (-1, 20) gives row 0 and column 10, and (99, 99) the last
// cell, (11, 10). A caller thus gets a cell even for a place off the board and must check the
// range itself if that matters.
TEST_P(GetSquareTest, CoordinatesOffTheGridGiveTheNearestEdgeCell) {
    const auto& c = GetParam();
    creatorBall& g = BuildCells("top");
    SquareData* cell = g.GetSquare(c.row, c.col);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->row, c.expectRow);
    EXPECT_EQ(cell->col, c.expectCol);
}

INSTANTIATE_TEST_SUITE_P(Clamping, GetSquareTest,
                         ::testing::Values(ClampCase{-1, 20, 0, 10}, ClampCase{5, -3, 5, 0},
                                           ClampCase{99, 99, 11, 10}, ClampCase{3, 4, 3, 4}));

TEST_F(GridTest, GetSquareBeforeAnyCellIsNone) {
    UseLevel("top");
    creatorBall g(board->transform());
    EXPECT_EQ(g.GetSquare(0, 0), nullptr);
    // Now the size is known but there are still no cells, so clamping alone would point at an
    // entry that does not exist.
    g.useMapData(MapManager::Instance()->mapData);
    EXPECT_EQ(g.GetSquare(0, 0), nullptr);
}

TEST_F(GridTest, AddSquareAppendsAnUnshiftedRowThatLookupsNeverReturn) {
    creatorBall& g = BuildCells("top");
    // The list and lastRow grow, while maxRows keeps the level's 12.
    g.addSquare();
    EXPECT_EQ(g.lastRow(), 12);
    EXPECT_EQ(g.maxRows(), 12);
    ASSERT_EQ(g.squarelist().size(), 11u * 13u);
    for (int col = 0; col < 11; ++col) {
        // The added row starts at index 132, right after the twelve rows of the level.
        const auto& added = g.squarelist()[12 * 11 + col];
        EXPECT_EQ(added->row, 12);
        EXPECT_EQ(added->col, col);
        EXPECT_FLOAT_EQ(added->offset, 0);
        EXPECT_NEAR(added->transform().position().y, kOriginY - 0.67f * 12, kNear);
        EXPECT_EQ(added->gameObject().tag(), "Mesh");
        // Lookups clamp to the level's rows, so asking for row 12 gives row 11. The added cells
        // can be reached through the list.
        EXPECT_EQ(g.GetSquare(12, col)->row, 11);
    }
    // Row 13 is odd and gets the shift again, so added rows continue the alternation of the
    // level's own.
    g.addSquare();
    EXPECT_FLOAT_EQ(g.squarelist().back()->offset, 0.33f);
}

/// The rows whose cell boxes are on.
std::set<int> RowsSwitchedOn(const creatorBall& g) {
    // A row is listed as soon as one of its cells has its box on.
    std::set<int> rows;
    for (const auto& cell : g.squarelist())
        if (cell->boxCollider->enabled()) rows.insert(cell->row);
    return rows;
}

TEST_F(GridTest, BetweenShotsOnlyRowZeroHasItsBoxesOn) {
    creatorBall& g = BuildCells("top");
    // The freshly built grid is already in this state, the same one that OffGridColliders brings
    // back.
    EXPECT_EQ(RowsSwitchedOn(g), std::set<int>{0});
    g.openGridColliders();
    EXPECT_EQ(RowsSwitchedOn(g).size(), 12u);
    g.OffGridColliders();
    EXPECT_EQ(RowsSwitchedOn(g), std::set<int>{0});
}

TEST_F(GridTest, OnlySwitchedOnBoxesAreFoundByTheMeshQuery) {
    creatorBall& g = BuildCells("top");
    // The query takes one bit per layer, so the layer number is shifted into place.
    const auto mask = 1u << BoardLayers::Mesh();
    engine::Vector3 p = g.GetSquare(3, 3)->transform().position();
    EXPECT_TRUE(engine::Physics2D::OverlapCircleAll({p.x, p.y}, 0.1f, mask).empty());
    g.openGridColliders();
    auto found = engine::Physics2D::OverlapCircleAll({p.x, p.y}, 0.1f, mask);
    // The radius of 0.1 is small against the spacing of 0.67, so the circle at a cell's middle
    // touches that cell's box alone.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->GetComponent<SquareData>(), g.GetSquare(3, 3));
}

TEST_F(GridTest, RoundLevelsNeverSwitchBoxesAndPlaceTopAsThePivot) {
    creatorBall& g = BuildCells("round");
    // All seven rows are on from the start, and the call that switches boxes off elsewhere changes
    // nothing here.
    EXPECT_EQ(RowsSwitchedOn(g).size(), 7u);
    g.OffGridColliders();
    EXPECT_EQ(RowsSwitchedOn(g).size(), 7u);
    // Switched off by hand first; otherwise a call that does nothing would look the same as one
    // that switches them on.
    for (const auto& cell : g.squarelist()) cell->boxCollider->setEnabled(false);
    g.openGridColliders();
    EXPECT_TRUE(RowsSwitchedOn(g).empty());
    // Top stands at the origin's x before its shift, (3 * 0.67 - 0.67) below it.
    const engine::Vector3 pivot = top->transform().position();
    // The pivot does not follow the origin's shift to the left: it stays at x = 0, with y = 4 -
    // 1.34 = 2.66.
    EXPECT_NEAR(pivot.x, 0, kNear);
    EXPECT_NEAR(pivot.y, kOriginY - 1.34f, kNear);
}

TEST_F(GridTest, LevelBallsStandOnTheirCellsUnderBallParent) {
    creatorBall& g = BuildBoard("top");
    BallBase* ball = BallAt(0, 2);
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->squareData(), g.GetSquare(0, 2));
    EXPECT_EQ(ball->row(), 0);
    EXPECT_EQ(ball->col(), 2);
    EXPECT_EQ(ball->itemKind(), &Kind(5));
    const engine::Vector3 at = ball->transform().position();
    const engine::Vector3 cell = g.GetSquare(0, 2)->transform().position();
    EXPECT_NEAR(at.x, cell.x, kNear);
    EXPECT_NEAR(at.y, cell.y, kNear);
    // The cell gives x and y; the depth is the ball's own constant.
    EXPECT_FLOAT_EQ(at.z, creatorBall::kBallDepth);
    EXPECT_EQ(ball->transform().parent(), &ballParent->transform());
    EXPECT_EQ(ball->gameObject().tag(), "Ball");
    EXPECT_EQ(ball->gameObject().layer(), BoardLayers::Ball);
    // A resting ball has its component switched off, unlike a launcher ball or one that has
    // started to fall.
    EXPECT_FALSE(ball->enabled());
    EXPECT_FALSE(ball->shootball());
    EXPECT_EQ(BallAt(1, 1), nullptr);
}

TEST_F(GridTest, MapValuesOutsideTheCatalogueLeaveTheCellEmpty) {
    creatorBall& g = BuildCells("ten");
    const int size = static_cast<int>(editor->itemKinds.size());
    std::vector<int32_t> map(30, 0);
    // Zero means an empty cell, although it is a valid index into the catalogue. The first index
    // past the end is its size, so both that and a larger value are tried.
    map[0] = 0;
    map[1] = -1;
    map[2] = size;
    map[3] = size + 5;
    map[4] = 3;
    g.creatorBallForMap(map);
    for (int col = 0; col < 4; ++col) EXPECT_EQ(BallAt(0, col), nullptr) << col;
    ASSERT_TRUE(BallAt(0, 4));
    EXPECT_EQ(BallAt(0, 4)->itemKind(), &Kind(3));
    // A map shorter than the grid leaves the rest empty.
    g.creatorBallForMap(std::vector<int32_t>(5, 3));
    EXPECT_EQ(BallAt(2, 9), nullptr);
}

TEST_F(GridTest, OnlyBallsAtTheWallGapGetAnEdgeBox) {
    BuildBoard("top");
    struct Expect {
        int row, col;
        bool box;
        float shift;
    };
    // Odd rows are shifted right and leave a gap at the left wall, so their first ball gets a box
    // moved by -0.2. Even rows leave it at the right, where the last ball's box moves by 0.2. The
    // balls at the opposite ends and inside the board get none.
    for (const auto& e :
         {Expect{1, 0, true, -0.2f}, Expect{0, 10, true, 0.2f}, Expect{2, 10, true, 0.2f},
          Expect{0, 0, false, 0}, Expect{1, 10, false, 0}, Expect{0, 2, false, 0}}) {
        BallBase* ball = BallAt(e.row, e.col);
        ASSERT_TRUE(ball) << e.row << "," << e.col;
        auto* box = ball->GetComponent<engine::BoxCollider2D>();
        ASSERT_EQ(box != nullptr, e.box) << e.row << "," << e.col;
        if (!box) continue;
        EXPECT_FLOAT_EQ(box->offset.x, e.shift);
        EXPECT_FLOAT_EQ(box->offset.y, 0);
        EXPECT_FLOAT_EQ(box->size.x, 1);
        EXPECT_FLOAT_EQ(box->size.y, 0.6f);
        EXPECT_TRUE(box->isTrigger);
    }
}

TEST_F(GridTest, RandomBallsTakeALevelColour) {
    BuildBoard("top");
    // Fixed seeds make each draw repeatable, and several of them test more than a single lucky
    // result.
    for (int seed = 1; seed <= 8; ++seed) {
        engine::Random::InitState(seed);
        BallBase* ball =
            grid->createrBall({0, 0, 0}, &Kind(20), 2, &ballParent->transform(), false);
        ASSERT_TRUE(ball);
        const ItemColor c = ball->itemKind()->color;
        EXPECT_TRUE(c == ItemColor::BEAR || c == ItemColor::FROG) << ToString(c);
        EXPECT_EQ(ball->itemKind()->itemType, ItemTypes::Simple);
    }
}

TEST_F(GridTest, ALauncherBallAskedAsCatComesOutInALevelColour) {
    BuildBoard("top");
    std::set<ItemColor> seen;
    for (int seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        // With the launcher flag set, the requested colour gives way to a draw from the level's
        // colours.
        BallBase* ball = grid->createrBall({0, -5, 0}, ItemColor::CAT, 1, true, nullptr);
        ASSERT_TRUE(ball);
        seen.insert(ball->itemKind()->color);
        EXPECT_TRUE(ball->shootball());
        EXPECT_TRUE(ball->enabled());
        EXPECT_EQ(ball->gameObject().layer(), BoardLayers::NewBall);
        auto* body = ball->GetComponent<engine::Rigidbody2D>();
        ASSERT_TRUE(body);
        // Without gravity the waiting ball does not sink out of its place.
        EXPECT_FLOAT_EQ(body->gravityScale, 0);
    }
    // Both colours must turn up within the twelve seeds, which rules out a draw stuck on one of
    // them and a cat slipping through.
    EXPECT_EQ(seen, (std::set<ItemColor>{ItemColor::BEAR, ItemColor::FROG}));
}

TEST_F(GridTest, ABoardBallOfAColourKeepsItUnlessRandom) {
    BuildBoard("top");
    // Without the launcher flag a colour is taken as asked, even one the level does not use.
    BallBase* cat = grid->createrBall({0, 0, 0}, ItemColor::CAT, 3, false, nullptr);
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->itemKind(), &Kind(3));
    BallBase* random = grid->createrBall({0, 0, 0}, ItemColor::random, 3, false, nullptr);
    ASSERT_TRUE(random);
    EXPECT_NE(random->itemKind()->color, ItemColor::random);
}

TEST_F(GridTest, DrawingFromALevelWithoutColoursBuildsNothingAndSaysSo) {
    BuildCells("top");
    // Cleared after the cells are made, so the draw is what fails. Each overload returns null and
    // logs one error, two in all; callers have to check the result.
    MapManager::Instance()->mapData->colorsDict.clear();
    EXPECT_EQ(grid->createrBall({0, 0, 0}, ItemColor::CAT, 1, true, nullptr), nullptr);
    EXPECT_EQ(grid->createrBall({0, 0, 0}, &Kind(20), 1, nullptr, false), nullptr);
    EXPECT_EQ(Count(engine::LogLevel::Error, "no colours"), 2);
}

TEST_F(GridTest, TheCentrePieceIsRenamedAndDrawnAboveItsCluster) {
    BuildBoard("round");
    BallBase* centre = BallAt(3, 5);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->gameObject().name(), "centerball");
    EXPECT_EQ(centre->GetComponent<engine::SpriteRenderer>()->sortingOrder, 100);
    // An ordinary ball of the cluster stays at 5, well below the centre's 100.
    EXPECT_EQ(BallAt(3, 4)->GetComponent<engine::SpriteRenderer>()->sortingOrder, 5);
}

TEST_F(GridTest, NeighboursAreTheSixSurroundingBalls) {
    BuildBoard("round");
    BallBase* centre = BallAt(3, 5);
    ASSERT_TRUE(centre);
    std::set<BallBase*> near;
    for (const auto& n : centre->nearBalls()) near.insert(n.get());
    // Row 3 is shifted right, so its neighbours above and below are in columns 5 and 6. They are
    // about 0.75 away and those at the sides 0.67, both within the reach of 0.8.
    std::set<BallBase*> expected{BallAt(2, 5), BallAt(2, 6), BallAt(3, 4),
                                 BallAt(3, 6), BallAt(4, 5), BallAt(4, 6)};
    EXPECT_EQ(near, expected);
    // The set hides repeats, so the list's own length shows that no neighbour is entered twice.
    EXPECT_EQ(centre->nearBalls().size(), 6u);
    // (2, 4) is a second-ring ball of (4, 5): more than 0.5 + 0.3 away.
    for (const auto& n : BallAt(4, 5)->nearBalls()) EXPECT_NE(n.get(), BallAt(2, 4));
}

TEST_F(GridTest, BallsOffTheBoardLayerKeepTheirNeighbourLists) {
    BuildBoard("round");
    // Placed exactly on a board ball, so distance cannot be what keeps the two apart; the layer
    // must do it, in both directions.
    BallBase* launcher =
        grid->createrBall(BallAt(3, 4)->transform().position(), ItemColor::BEAR, 1, true, nullptr);
    ASSERT_TRUE(launcher);
    grid->connectNearBallsGlobal();
    EXPECT_TRUE(launcher->nearBalls().empty());
    for (const auto& n : BallAt(3, 4)->nearBalls()) EXPECT_NE(n.get(), launcher);
}

}  // namespace
}  // namespace game
