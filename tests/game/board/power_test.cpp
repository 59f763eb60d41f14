// The shapes the powers act on, and the timing of the ice, on small boards of the real content.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/board/begin_leaf_animation.h"
#include "game/board/square_data.h"
#include "game/foundation/loader.h"
#include "shot_fixture.h"

namespace game {
namespace {

using testing::ShotFixture;
using Cells = std::vector<std::pair<int, int>>;

// Item kind numbers passed to Kind(), used to turn ordinary balls of a board into special ones.
constexpr int kStone = 18;
constexpr int kGrowPiece = 17;

// Adds helpers that reduce cells and balls to row and column pairs, and one that times effects.
// The pairs keep the order and any duplicates of the result, so comparing them with a Cells list
// checks the sequence as well as the members.
class PowerTest : public ShotFixture {
protected:
    // A dead reference is reported as a failure and then skipped, so the remaining cells are still
    // compared.
    static Cells RowsAndCols(const std::vector<engine::Ref<SquareData>>& cells) {
        Cells out;
        for (const auto& cell : cells) {
            EXPECT_TRUE(cell);
            if (cell) out.emplace_back(cell->row, cell->col);
        }
        return out;
    }
    // A ball is located through its cell, so this has to run while the balls are still on the
    // board.
    static Cells RowsAndCols(const std::vector<engine::Ref<BallBase>>& balls) {
        Cells out;
        for (const auto& ball : balls) {
            EXPECT_TRUE(ball && ball->squareData());
            if (ball && ball->squareData())
                out.emplace_back(ball->squareData()->row, ball->squareData()->col);
        }
        return out;
    }
    // The result is dereferenced directly, so row and column must name an existing cell.
    SquareData& Cell(int row, int col) const { return *grid->GetSquare(row, col); }
    /// The moment each ball is seen to carry an ice effect and to be gone, stepping `seconds`
    /// in frames of `frame`.
    void Watch(const std::vector<engine::Ref<BallBase>>& balls, float seconds, float frame,
               std::vector<double>& iced, std::vector<double>& gone) {
        // -1 stands for never seen. The recorded times are absolute engine times, so callers
        // subtract their own start.
        iced.assign(balls.size(), -1);
        gone.assign(balls.size(), -1);
        auto look = [&] {
            const double now = engine::Time::timeAsDouble();
            for (size_t i = 0; i < balls.size(); ++i) {
                // A false reference means the ball is destroyed. Only the first sighting is
                // stored, and the continue keeps the code from reading children of a dead ball.
                if (!balls[i]) {
                    if (gone[i] < 0) gone[i] = now;
                    continue;
                }
                // The effect is recognised as a child whose name begins with Ice_effect, so a
                // suffix on the name does no harm.
                for (engine::Transform* child : balls[i]->transform().children())
                    if (child->gameObject().name().rfind("Ice_effect", 0) == 0 && iced[i] < 0)
                        iced[i] = now;
            }
        };
        // Looks once before the first step, or an effect present at time 0 would be recorded a
        // frame late.
        look();
        for (float t = 0; t < seconds; t += frame) {
            engine.Step(frame);
            look();
        }
    }
};

TEST_F(PowerTest, TheHexNeighbourhoodClampsAtTheEdgesAndDropsDuplicates) {
    BuildCells("power_hex");
    struct Case {
        const char* what;
        int row, col, radius;
        Cells expected;
    };
    // The cells touched in the rows above and below depend on the row's shift: (2, 4) reaches
    // columns 3 and 4 there, while (3, 4) reaches 4 and 5. Radius 2 away from the edges gives 3 +
    // 4 + 5 + 4 + 3 = 19 cells. At (1, 10) column 11 does not exist, so (0, 11) falls back onto
    // (0, 10) and is listed once. The lists run by row and then column, and the comparison depends
    // on that order.
    const Case cases[] = {
        {"unshifted row, radius 1",
         2,
         4,
         1,
         {{1, 3}, {1, 4}, {2, 3}, {2, 4}, {2, 5}, {3, 3}, {3, 4}}},
        {"shifted row, radius 1",
         3,
         4,
         1,
         {{2, 4}, {2, 5}, {3, 3}, {3, 4}, {3, 5}, {4, 4}, {4, 5}}},
        {"unshifted row, radius 2",
         4,
         5,
         2,
         {{2, 4},
          {2, 5},
          {2, 6},
          {3, 3},
          {3, 4},
          {3, 5},
          {3, 6},
          {4, 3},
          {4, 4},
          {4, 5},
          {4, 6},
          {4, 7},
          {5, 3},
          {5, 4},
          {5, 5},
          {5, 6},
          {6, 4},
          {6, 5},
          {6, 6}}},
        {"shifted row, radius 2",
         3,
         5,
         2,
         {{1, 4},
          {1, 5},
          {1, 6},
          {2, 4},
          {2, 5},
          {2, 6},
          {2, 7},
          {3, 3},
          {3, 4},
          {3, 5},
          {3, 6},
          {3, 7},
          {4, 4},
          {4, 5},
          {4, 6},
          {4, 7},
          {5, 4},
          {5, 5},
          {5, 6}}},
        {"top left corner", 0, 0, 1, {{0, 0}, {0, 1}, {1, 0}}},
        {"right end of a shifted row", 1, 10, 1, {{0, 10}, {1, 9}, {1, 10}, {2, 10}}},
        {"bottom row", 6, 0, 1, {{5, 0}, {6, 0}, {6, 1}}},
        {"radius 0", 3, 3, 0, {{3, 3}}},
        {"negative radius", 3, 3, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RowsAndCols(controller->getAroundSquareData(Cell(c.row, c.col), c.radius)),
                  c.expected);
    }
}

TEST_F(PowerTest, AroundABallTheShapeIsTheOneOfItsCell) {
    BuildBoard("power_hex");
    BallBase* corner = BallAt(0, 0);
    ASSERT_TRUE(corner);
    // The same three cells as the top left corner case for squares, with the ball itself included.
    EXPECT_EQ(RowsAndCols(controller->getAroundBalls(*corner, 1)), (Cells{{0, 0}, {0, 1}, {1, 0}}));
    EXPECT_TRUE(controller->getAroundBalls(*corner, -1).empty());
}

TEST_F(PowerTest, ARowAddedBelowTheLevelsGridIsReachedWhereItIs) {
    BuildCells("power_hex");
    grid->addSquare();
    // Row 7 exists only as an added row; it is shifted, being odd.
    SquareData* added = nullptr;
    // The added cell is looked up in the full list by its own row and column.
    for (const auto& cell : grid->squarelist())
        if (cell && cell->row == 7 && cell->col == 4) added = cell.get();
    ASSERT_TRUE(added);
    // Row 8 does not exist, so two of the usual seven cells are missing and five remain.
    EXPECT_EQ(RowsAndCols(controller->getAroundSquareData(*added, 1)),
              (Cells{{6, 4}, {6, 5}, {7, 3}, {7, 4}, {7, 5}}));
}

TEST_F(PowerTest, OpeningAroundASquareSwitchesOnItsBoxAndTheSixAroundIt) {
    BuildCells("power_hex");
    const std::set<std::pair<int, int>> around{{2, 4}, {2, 5}, {3, 3}, {3, 4},
                                               {3, 5}, {4, 4}, {4, 5}};
    controller->openColliderAroundSquare(Cell(3, 4));
    for (const auto& cell : grid->squarelist()) {
        ASSERT_TRUE(cell && cell->boxCollider);
        // Boxes in row 0 are expected on wherever the centre is. The loop visits every cell, so a
        // box opened too far out fails as well as one left closed.
        const bool on = cell->row == 0 || around.count({cell->row, cell->col}) > 0;
        EXPECT_EQ(cell->boxCollider->enabled(), on) << cell->row << "," << cell->col;
    }
}

TEST_F(PowerTest, TheRowComesNearestFirst) {
    BuildBoard("power_row");
    struct Case {
        const char* what;
        int row, col;
        // Groups at the same distance, nearest group first; a group may come in any order.
        std::vector<std::set<int>> columns;
    };
    // From column 4 the distances are 0 for {4}, 1 for {5}, 2 for {2, 6}, 3 for {1}, 4 for {0} and
    // 5 for {9}. Empty columns such as 3 are passed over without ending the line.
    const Case cases[] = {
        {"from the middle", 2, 4, {{4}, {5}, {2, 6}, {1}, {0}, {9}}},
        {"from the left end", 2, 0, {{0}, {1}, {2}, {4}, {5}, {6}, {9}}},
        {"from the right", 2, 9, {{9}, {6}, {5}, {4}, {2}, {1}, {0}}},
        {"a shifted row", 3, 3, {{3}, {2, 4}, {1, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Cells line = RowsAndCols(controller->getLineBalls(*BallAt(c.row, c.col)));
        size_t at = 0;
        for (const std::set<int>& group : c.columns) {
            std::set<int> seen;
            // Takes as many balls from the result as the group holds and compares them as a set,
            // which leaves ties free but fixes the order of the groups. The bound on at keeps a
            // short result from being read past its end.
            for (size_t k = 0; k < group.size() && at < line.size(); ++k, ++at) {
                EXPECT_EQ(line[at].first, c.row);
                seen.insert(line[at].second);
            }
            EXPECT_EQ(seen, group);
        }
        // Catches extra balls left over after the last group.
        EXPECT_EQ(at, line.size()) << "balls beyond the row's";
    }
}

TEST_F(PowerTest, TheUpwardLineStopsAtAGapFromRowTwoDownAndLooksSidewaysAbove) {
    BuildBoard("power_upline");
    struct Case {
        const char* what;
        int row, col, radius;
        Cells expected;
    };
    // The centre counts towards the radius, so 3 from row 5 gives rows 5, 4 and 3. A gap in row 2
    // or lower ends the line. In rows 1 and 0 the search starts one column to the left and moves
    // right: from (1, 6) it passes the empty columns 5 and 6 of row 0 and takes (0, 7). From (2,
    // 10) it takes (1, 9), then finds nothing in row 0 from there on.
    const Case cases[] = {
        {"a full column, six rows", 5, 0, 6, {{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        {"a full column, three rows", 5, 0, 3, {{5, 0}, {4, 0}, {3, 0}}},
        {"rows above row 0 add nothing", 2, 0, 6, {{2, 0}, {1, 0}, {0, 0}}},
        {"a gap in row 3 ends the line", 5, 2, 6, {{5, 2}, {4, 2}}},
        {"a gap in row 2 leaves the centre alone", 3, 4, 6, {{3, 4}}},
        {"a gap in row 0: the first ball from the column to the left rightwards",
         1,
         6,
         6,
         {{1, 6}, {0, 7}}},
        {"a gap in row 0 with no ball from the left column on", 1, 9, 6, {{1, 9}}},
        {"a gap in row 1 takes the ball of the column to the left", 2, 10, 6, {{2, 10}, {1, 9}}},
        {"radius 1", 5, 0, 1, {{5, 0}}},
        {"radius 0", 5, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BallBase* centre = BallAt(c.row, c.col);
        ASSERT_TRUE(centre);
        EXPECT_EQ(RowsAndCols(controller->getUpLine(*centre, c.radius)), c.expected);
    }
}

TEST_F(PowerTest, IceShowsOnTheFirstBallThenTwoAtATimeAndShattersNearestFirst) {
    BuildBoard("power_row");
    Shot();
    BallBase* centre = BallAt(3, 3);
    ASSERT_TRUE(centre);
    // The order of this list decides both sequences: index 0 is the centre, 1 and 2 are its direct
    // neighbours, 3 and 4 the balls two columns away.
    const std::vector<engine::Ref<BallBase>> line = controller->getLineBalls(*centre);
    ASSERT_EQ(line.size(), 5u);
    const double start = engine::Time::timeAsDouble();
    controller->destroyLineBall(line, true);
    std::vector<double> iced, gone;
    // Balls vanish 0.02 s apart, so the frame must be much shorter. The tolerance of two frames,
    // 0.004 s, still tells neighbouring steps apart.
    constexpr float kFine = 0.002f;
    Watch(line, 1.5f, kFine, iced, gone);

    // One ball at once, then a pair every 0.15 s. The first shatters at 0.30 + 0.15 + 0.6 = 1.05
    // s.
    const double iceAt[] = {0, 0.15, 0.15, 0.30, 0.30};
    // The last pair's 0.15 s, then 0.6 s of ice, then one ball every 0.02 s.
    const double goneAt[] = {1.05, 1.07, 1.09, 1.11, 1.13};
    for (size_t i = 0; i < line.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(iced[i], 0);
        ASSERT_GE(gone[i], 0);
        EXPECT_NEAR(iced[i] - start, iceAt[i], 2 * kFine);
        EXPECT_NEAR(gone[i] - start, goneAt[i], 2 * kFine);
    }
    EXPECT_EQ(Named("Ice_effect"), 0) << "the ice goes with the balls";
    EXPECT_EQ(Score(), 5 * Kind(5).score) << "each shattered frog scores";
    // The last ball goes at 1.13 s and the watch stops at 1.5 s, so the 0.6 s wait is still
    // running and ends at about 1.73 s.
    EXPECT_EQ(State(), GameState::BlockedGame) << "the turn ends 0.6 s after the sequence";
    Seconds(0.7f);
    EXPECT_EQ(State(), GameState::GamePlaying);
}

TEST_F(PowerTest, LeavesHitEachBallOfTheLineAndLeaveAStoneCrackedAndTheGrowPieceStanding) {
    BuildBoard("power_upline");
    // The column of row 0 to 5 in column 0: a grow piece at the bottom and a stone above it.
    engine::Ref<BallBase> piece = BallAt(5, 0);
    engine::Ref<BallBase> stone = BallAt(4, 0);
    for (int row : {4, 5}) {
        BallBase* ball = BallAt(row, 0);
        ASSERT_TRUE(ball);
        // The ball gets a pointer to the shared kind, so the crack count checked next belongs to
        // all stones and not to this one.
        ball->setItemKind(&Kind(row == 5 ? kGrowPiece : kStone));
    }
    // The stones' shared count has cracks left: a hit only cracks this one.
    ASSERT_GE(Kind(kStone).appearBallAfterDestroyNum, 1);
    std::vector<engine::Ref<BallBase>> above{BallAt(3, 0), BallAt(2, 0), BallAt(1, 0),
                                             BallAt(0, 0)};
    Shot();
    // The piece is both the ball that runs the power and its centre, which makes it the first ball
    // of its own line.
    piece->excutePower(Powerups::GROW, piece.get(), {});
    EXPECT_EQ(Named("leafeffect_begin"), 1) << "the first leaves at once";
    // Leaves appear at 0, 0.5, 1.0, 1.5, 2.0 and 2.5 s, so all six exist by 2.9 s.
    Seconds(2.9f);
    EXPECT_EQ(Named("leafeffect_begin"), 6) << "one more every 0.5 s";
    for (const auto& ball : above) EXPECT_TRUE(ball) << "nothing is hit before every leaf";
    Seconds(3.2f);
    EXPECT_TRUE(piece) << "the piece is not destroyed by its own leaves";
    ASSERT_TRUE(stone) << "a stone is only hit";
    EXPECT_FALSE(stone->destroyed());
    for (const auto& ball : above) EXPECT_FALSE(ball);
    EXPECT_EQ(Named("leafeffect_begin"), 0);
    Seconds(0.7f);
    EXPECT_EQ(State(), GameState::GamePlaying);
}

TEST_F(PowerTest, ThePowerCallsBackAtOnceAndItsSequenceEndsTheTurn) {
    BuildBoard("power_row");
    struct Case {
        const char* what;
        int row, col;
        Powerups power;
        bool holds;  // a sequence keeps the turn open
    };
    // Grow first: the rows it leaves below row 0 drop at the end of its turn.
    const Case cases[] = {
        {"grow", 3, 1, Powerups::GROW, true},   {"none", 0, 0, Powerups::NONE, false},
        {"fire", 0, 0, Powerups::FIRE, true},   {"triple", 0, 4, Powerups::TRIPLE, true},
        {"water", 0, 8, Powerups::WATER, true},
    };
    // The cases share one board, so each needs a centre that the earlier powers have left in
    // place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BallBase* centre = BallAt(c.row, c.col);
        ASSERT_TRUE(centre);
        Shot();
        int calls = 0;
        centre->excutePower(c.power, centre, [&calls] { ++calls; });
        EXPECT_EQ(calls, 1) << "at once, not after the sequence";
        // A running sequence holds the turn open, and the count must return to 0 before the turn
        // can end. NONE takes no hold and goes straight to the closing wait.
        EXPECT_EQ(controller->turnHolds(), c.holds ? 1 : 0);
        Seconds(0.3f);
        // Even without a hold the game stays blocked here, because the closing wait is longer than
        // 0.3 s.
        EXPECT_EQ(State(), GameState::BlockedGame);
        // Long enough for the slowest case, the leaves of GROW.
        Seconds(6);
        EXPECT_EQ(controller->turnHolds(), 0);
        EXPECT_EQ(State(), GameState::GamePlaying) << "the turn has ended";
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(PowerTest, AnEmptyRowStartsNoIceButTheTurnStillEnds) {
    BuildBoard("power_row");
    Shot();
    controller->destroyLineBall({}, true);
    // With no balls there is no sequence to release a hold, so taking one would keep the turn open
    // for good.
    EXPECT_EQ(controller->turnHolds(), 0);
    Seconds(0.7f);
    EXPECT_EQ(State(), GameState::GamePlaying);
    EXPECT_EQ(Named("Ice_effect"), 0);
}

TEST_F(PowerTest, ABallDestroyedWhileTheIceHoldsIsSkippedAndScoredOnce) {
    BuildBoard("power_row");
    Shot();
    BallBase* centre = BallAt(3, 3);
    ASSERT_TRUE(centre);
    const std::vector<engine::Ref<BallBase>> line = controller->getLineBalls(*centre);
    ASSERT_EQ(line.size(), 5u);
    controller->destroyLineBall(line, true);
    // By 0.5 s all five balls carry ice, the last pair since 0.30 s, and the first shatters only
    // at 1.05 s.
    Seconds(0.5f);
    // Taken by something else before the ice shatters.
    line[2]->destroyBall(true, false);
    Seconds(1);
    for (const auto& ball : line) EXPECT_FALSE(ball);
    // Five scores exactly: six would mean the removed ball was counted again by the ice, four that
    // its own removal did not count.
    EXPECT_EQ(Score(), 5 * Kind(5).score);
    EXPECT_EQ(Named("Ice_effect"), 0);
    Seconds(1);
    EXPECT_EQ(State(), GameState::GamePlaying);
}

TEST_F(PowerTest, TheLeavesTellWhenTheirAnimationHasPlayed) {
    engine::Ref<engine::GameObject> leaves =
        Loader::InstantilGameObject("Prefabs/Effects/leafeffect_begin");
    ASSERT_TRUE(leaves);
    auto* animation = leaves->GetComponent<BeginLeafAnimation>();
    ASSERT_TRUE(animation);
    int calls = 0;
    animation->OnFinished([&calls] { ++calls; });
    // Stops short of the event at 0.5 s, so a call made at the start of the animation would show
    // up here.
    Seconds(0.4f);
    EXPECT_FALSE(animation->finished);
    EXPECT_EQ(calls, 0);
    // The animation's last event, at 0.5 s, then the next physics step.
    Seconds(0.2f);
    EXPECT_TRUE(animation->finished);
    EXPECT_EQ(calls, 1);
    Seconds(0.5f);
    EXPECT_EQ(calls, 1) << "once";
    EXPECT_EQ(Count(engine::LogLevel::Error, "Animator"), 0);
}

TEST_F(PowerTest, AnAnimationEventByNameFinishesTheLeavesAtTheNextPhysicsStep) {
    // The component sits on a bare object, so the finish can only come from the message sent
    // below.
    auto* animation = engine::CreateGameObject("leaves")->AddComponent<BeginLeafAnimation>();
    int calls = 0;
    animation->OnFinished([&calls] { ++calls; });
    engine.Run(3, kFrame);
    EXPECT_EQ(calls, 0);
    // The handler is found by its name as a string, so renaming the method would break the event
    // without a compile error.
    EXPECT_TRUE(engine::SendMessage(animation->gameObject(), "OnFinishedAnimation"));
    EXPECT_EQ(calls, 0) << "not before the physics step";
    // Leaves time for a physics step, which is where the callback is made.
    Seconds(0.05f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game
