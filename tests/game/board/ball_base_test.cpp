/*
 * Takes single balls through what can happen to them: hits, drops, recolouring, powers, boosts and
 * arrival in the catapult. The fixture builds a small level, a test acts on one ball, and the
 * outcome is read from the ball, its cell, the score, the targets, the scene and the log. An
 * engine::Ref turns false once its object is destroyed, which is how the tests see a removal.
 * Kinds, score and targets are shared rather than held by a ball, so one ball's hit can change
 * what the next one does.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/board/board_layers.h"
#include "game/board/color_manager.h"
#include "game/shooting/power_manager.h"

namespace game {
namespace {

using testing::BoardFixture;

class BallTest : public BoardFixture {
protected:
    int Score() const { return DataManager::Instance()->Score(); }
    int TargetLeft(int number) const {
        const int32_t* left = MapManager::Instance()->targetInfo().Find(number);
        // Tells a kind the level does not ask for, -1, from a target already met, 0.
        return left ? *left : -1;
    }
    /// The text of the newest floating score.
    static std::string ShownScore() {
        std::string shown;
        for (auto& o : engine::Engine::current().world().objects()) {
            // Dead objects can still be listed, so they are skipped. Later matches overwrite
            // earlier ones, and the text stays empty when no score floats.
            if (!o->alive() || o->name() != "score_item(Clone)") continue;
            if (auto* text = o->GetComponentInChildren<engine::Text>(true)) shown = text->text;
        }
        return shown;
    }
};

TEST_F(BallTest, AStoneCracksOnItsKindsFirstHitAndAnotherStoneThenBreaks) {
    BuildBoard("stones");
    // The count belongs to the kind, not to one stone. The first hit uses up the single spare, 1
    // to 0, and merely cracks its stone; the second stone then finds 0 and breaks at once. The
    // order of the two hits matters.
    editor->itemKinds[18].appearBallAfterDestroyNum = 1;
    engine::Ref<BallBase> first = BallAt(0, 1);
    engine::Ref<BallBase> second = BallAt(0, 3);
    ASSERT_TRUE(first && second);

    first->destroyBall(false, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(Kind(18).appearBallAfterDestroyNum, 0);
    EXPECT_EQ(first->GetComponent<engine::SpriteRenderer>()->sprite,
              Loader::GetSprite("Sprites/Stone_break"));
    EXPECT_EQ(Named("stone_crack(Clone)"), 1);
    EXPECT_EQ(Score(), 0);

    second->destroyBall(false, false);
    EXPECT_FALSE(second);
    EXPECT_EQ(grid->GetSquare(0, 3)->Busy(), nullptr);
    EXPECT_EQ(Score(), Kind(18).score);
    // Breaking the second stone leaves the cracked one standing.
    EXPECT_TRUE(first);
}

TEST_F(BallTest, AnIcedBallThawsIntoAnOrdinaryBallOfALevelColour) {
    BuildBoard("stones");
    engine::Ref<BallBase> iced = BallAt(0, 5);
    ASSERT_TRUE(iced);
    // Kinds are compared by address, so equality means the same catalogue entry and not just equal
    // fields.
    ASSERT_EQ(iced->itemKind(), &Kind(19));
    iced->destroyBall(false, false);
    ASSERT_TRUE(iced);
    const ItemKind* now = iced->itemKind();
    EXPECT_EQ(now->itemType, ItemTypes::Simple);
    // The new colour is drawn from the level's colours, so either of the two is right.
    EXPECT_TRUE(now->color == ItemColor::BEAR || now->color == ItemColor::FROG);
    EXPECT_EQ(iced->GetComponent<engine::SpriteRenderer>()->sprite, now->sprite);
    EXPECT_EQ(iced->gameObject().layer(), BoardLayers::Ball);
    EXPECT_EQ(Score(), 0);
}

// The multiplier after the hit already applies to that hit. From 4 the count becomes 5 and a ball
// of 10 points scores 10; from 5 it becomes 6 and the same ball scores 40.
struct ScoreCase {
    int comboBefore;
    int points;
    int multiplierAfter;
};

class BallScoreTest : public BallTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(BallScoreTest, AClearedBallScoresItsKindTimesTheMultiplier) {
    const auto& c = GetParam();
    BuildBoard("stones");
    controller->setComboCount(c.comboBefore);
    engine::Ref<BallBase> ball = BallAt(0, 0);
    // Read before the hit, because clearing the ball charges the meter. The sum is capped at 1
    // below, as a full meter takes no more.
    const float meter = PowerManager::Instance()->PowerNumber();
    ball->destroyBall(false, true);
    EXPECT_FALSE(ball);
    EXPECT_EQ(Score(), c.points);
    EXPECT_EQ(ShownScore(), std::to_string(c.points));
    EXPECT_EQ(controller->ComboCount(), c.comboBefore + 1);
    EXPECT_EQ(controller->doubleScore, c.multiplierAfter);
    EXPECT_NEAR(PowerManager::Instance()->PowerNumber(),
                std::min(1.0f, meter + PowerManager::kChargePerBall), 1e-5f);
    EXPECT_EQ(Named("ballboom(Clone)"), 1);
    EXPECT_EQ(grid->GetSquare(0, 0)->Busy(), nullptr);
}

// The ball that raises the count to 6 already scores four times.
INSTANTIATE_TEST_SUITE_P(Combos, BallScoreTest,
                         ::testing::Values(ScoreCase{0, 10, 1}, ScoreCase{4, 10, 1},
                                           ScoreCase{5, 40, 4}));

TEST_F(BallTest, TheMultiplierFallsBackWhenTheComboEnds) {
    // No board is needed: setting the count recomputes the multiplier in both directions.
    controller->setComboCount(7);
    EXPECT_EQ(controller->doubleScore, 4);
    controller->setComboCount(0);
    EXPECT_EQ(controller->doubleScore, 1);
}

TEST_F(BallTest, HittingATopPieceLeavesItButCountsItForTheTarget) {
    BuildBoard("top");
    engine::Ref<BallBase> piece = BallAt(0, 4);
    ASSERT_EQ(piece->itemKind(), &Kind(11));
    ASSERT_EQ(TargetLeft(11), 3);
    // A plain hit takes one from the target count, 3 to 2, without freeing the cell or scoring.
    piece->destroyBall(false, true);
    EXPECT_TRUE(piece);
    EXPECT_EQ(TargetLeft(11), 2);
    EXPECT_EQ(Score(), 0);
}

TEST_F(BallTest, DestroyingAnywayRemovesEveryKindWithoutTheBurst) {
    BuildBoard("top");
    // The piece at (0, 4) is of kind 11, which survives a plain hit in the test before. With the
    // first argument true it goes like the others, and its points count.
    for (auto [row, col] : {std::pair{0, 5}, std::pair{0, 7}, std::pair{0, 4}}) {
        engine::Ref<BallBase> ball = BallAt(row, col);
        ASSERT_TRUE(ball);
        ball->destroyBall(true, false);
        EXPECT_FALSE(ball) << col;
        EXPECT_EQ(grid->GetSquare(row, col)->Busy(), nullptr);
    }
    // The shorter prefix also matches names without the clone suffix, so no burst of either form
    // may exist.
    EXPECT_EQ(Named("ballboom"), 0);
    EXPECT_EQ(Score(), Kind(18).score + Kind(12).score + Kind(11).score);
}

TEST_F(BallTest, ADroppedBallFallsOnItsOwnWithItsCellStillTaken) {
    BuildBoard("stones");
    engine::Ref<BallBase> ball = BallAt(0, 0);
    ball->startFall();
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->falling);
    EXPECT_EQ(ball->gameObject().tag(), "Destroy");
    EXPECT_EQ(ball->gameObject().layer(), BoardLayers::Falling);
    EXPECT_EQ(ball->transform().parent(), nullptr);
    EXPECT_TRUE(ball->enabled());
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->gravityScale, 1);
    EXPECT_TRUE(body->freezeRotation);
    const float vx = body->velocity.x;
    // The sideways speed is drawn from four whole numbers, -2 up to but not including 2. They are
    // exact in a float, so == is reliable.
    EXPECT_TRUE(vx == -2 || vx == -1 || vx == 0 || vx == 1) << vx;
    // Dropping does not unlink the two: the cell still names the ball and the ball its cell,
    // although it has left its parent. Code that walks the cells must look at the falling flag to
    // tell such a ball from a resting one.
    EXPECT_EQ(grid->GetSquare(0, 0)->Busy(), ball.get());
    EXPECT_EQ(ball->squareData(), grid->GetSquare(0, 0));

    // Dropping a ball that already falls keeps the speed first drawn.
    ball->startFall();
    EXPECT_FLOAT_EQ(body->velocity.x, vx);
    const float y = ball->transform().position().y;
    engine.RunFor(0.5f);
    EXPECT_LT(ball->transform().position().y, y - 0.5f);
}

TEST_F(BallTest, ADroppedCrateOnAFishLevelReleasesItsFishAndGoes) {
    BuildBoard("fish");
    engine::Ref<BallBase> crate = BallAt(0, 1);
    ASSERT_EQ(crate->itemKind(), &Kind(13));
    EXPECT_TRUE(crate->isTarget());
    // Taken before the drop, which both destroys the crate and lowers the count.
    const int left = TargetLeft(13);
    crate->startFall();
    EXPECT_FALSE(crate);
    EXPECT_EQ(Named("fish(Clone)"), 1);
    EXPECT_LT(TargetLeft(13), left);
    EXPECT_EQ(Score(), Kind(13).score);
}

TEST_F(BallTest, ADroppedCentrePieceIsDestroyed) {
    BuildBoard("round");
    engine::Ref<BallBase> centre = BallAt(3, 5);
    centre->startFall();
    EXPECT_FALSE(centre);
    // The text means "level completed". Dropping the centre piece destroys it instead of letting
    // it fall, and the completion is logged once.
    EXPECT_EQ(Count(engine::LogLevel::Info, "完成关卡"), 1);
}

TEST_F(BallTest, APowerShowsItsMarkerOnlyOnABallToBeFired) {
    BuildBoard("stones");
    BallBase* board = BallAt(0, 0);
    board->setPowerUp(Powerups::FIRE);
    EXPECT_EQ(board->power(), Powerups::FIRE);
    EXPECT_EQ(board->transform().childCount(), 1);  // its glow only

    BallBase* shot = grid->createrBall({0, -5, 0}, ItemColor::BEAR, 1, true, nullptr);
    shot->setPowerUp(Powerups::TRIPLE);
    EXPECT_EQ(shot->power(), Powerups::TRIPLE);
    ASSERT_TRUE(shot->transform().Find("item_triple(Clone)"));
    // Clearing the power does not take the marker away; the child from the earlier power is still
    // found.
    shot->setPowerUp(Powerups::NONE);
    EXPECT_TRUE(shot->transform().Find("item_triple(Clone)"));
}

TEST_F(BallTest, BoardPiecesTakeTheirStartingState) {
    BuildBoard("top");
    EXPECT_TRUE(BallAt(0, 0)->isTarget());  // top row of a TOP level
    EXPECT_FALSE(BallAt(1, 0)->isTarget());
    EXPECT_TRUE(BallAt(0, 8)->isTarget());  // a crate
    // This overload takes the parent before the flag, the reverse of the one that takes a colour.
    // Kind 14 brings its own power, and unlike setPowerUp on a board ball it adds no glow child.
    BallBase* extra = grid->createrBall({0, 0, 0}, &Kind(14), 3, nullptr, false);
    EXPECT_EQ(extra->power(), Powerups::FIRE);
    EXPECT_EQ(extra->transform().childCount(), 0);
}

TEST_F(BallTest, BoostsMarkTheBall) {
    BuildBoard("stones");
    BallBase* shot = grid->createrBall({0, -5, 0}, ItemColor::BEAR, 1, true, nullptr);
    shot->setBoost(BoostType::DartBoost);
    EXPECT_TRUE(shot->ballData->dartBoost);
    shot->setBoost(BoostType::ColorBallBoost);
    EXPECT_TRUE(shot->ballData->colorBoost);
    EXPECT_FLOAT_EQ(shot->transform().localScale().x, 0.5f);
    // The boosts are applied to one ball in turn, so this shows that aiming leaves the halved
    // scale alone.
    shot->setBoost(BoostType::AimBoost);
    EXPECT_FLOAT_EQ(shot->transform().localScale().x, 0.5f);
}

TEST_F(BallTest, ABallArrivingInTheCatapultTakesABoardColourWhenItsOwnIsGone) {
    BuildBoard("stones");
    BallBase* cat = grid->createrBall({0, -5, 0}, ItemColor::BEAR, 1, false, nullptr);
    cat->gameObject().setLayer(BoardLayers::NewBall);
    cat->GetComponent<ColorManager>()->SetColor(ItemColor::CAT);
    ASSERT_EQ(cat->itemKind(), &Kind(3));
    // Sent by name here and called directly further down. The text has to match the registered
    // method name for the message to arrive.
    engine::SendMessage(cat->gameObject(), "newBallScriptes");
    EXPECT_TRUE(cat->shootball());
    const ItemColor now = cat->itemKind()->color;
    EXPECT_TRUE(now == ItemColor::BEAR || now == ItemColor::FROG) << ToString(now);
    // The text means "colour needs checking". It is counted before the second ball arrives, so the
    // line belongs to the cat.
    EXPECT_EQ(Count(engine::LogLevel::Info, "需要检查颜色"), 1);

    BallBase* bear = grid->createrBall({0, -5, 0}, ItemColor::BEAR, 1, false, nullptr);
    bear->gameObject().setLayer(BoardLayers::NewBall);
    bear->newBallScriptes();
    EXPECT_EQ(bear->itemKind(), &Kind(1));
}

TEST_F(BallTest, ABallArrivingOverAnEmptyBoardKeepsItsColour) {
    // Cells without balls: there is no board colour to change to, so the cat stays a cat although
    // the level does not use that colour.
    BuildCells("stones");
    BallBase* cat = grid->createrBall({0, -5, 0}, ItemColor::CAT, 1, false, nullptr);
    cat->gameObject().setLayer(BoardLayers::NewBall);
    cat->newBallScriptes();
    EXPECT_EQ(cat->itemKind(), &Kind(3));
}

TEST_F(BallTest, RecolouringChangesTheKindAndLook) {
    BuildBoard("stones");
    BallBase* ball = BallAt(0, 0);
    ball->GetComponent<ColorManager>()->SetColor(ItemColor::CAT);
    EXPECT_EQ(ball->itemKind(), &Kind(3));
    EXPECT_EQ(ball->GetComponent<engine::SpriteRenderer>()->sprite, Kind(3).sprite);
    EXPECT_EQ(Count(engine::LogLevel::Info, "Replace color CAT"), 1);
}

TEST_F(BallTest, ALoneBallOnARotatingBoardDropsButTheCentreStays) {
    BuildBoard("round");
    BallBase* lone =
        grid->createrBall({0, -3, 0}, ItemColor::BEAR, 6, false, &ballParent->transform());
    // Neighbour lists are not kept up to date by placing a ball, so they are rebuilt before the
    // check.
    grid->connectNearBallsGlobal();
    lone->checkRationBall();
    EXPECT_TRUE(lone->falling);
    BallBase* kept = BallAt(3, 4);
    kept->checkRationBall();
    EXPECT_FALSE(kept->falling);
    engine::Ref<BallBase> centre = BallAt(3, 5);
    // Removing the six balls around the centre leaves it as alone as the first ball was, yet it
    // must stay.
    for (auto [row, col] : {std::pair{2, 5}, {2, 6}, {3, 4}, {3, 6}, {4, 5}, {4, 6}})
        BallAt(row, col)->destroyBall(true, false);
    grid->connectNearBallsGlobal();
    centre->checkRationBall();
    EXPECT_FALSE(centre->falling);
}

TEST_F(BallTest, APushedUpBallIsGoneAfterAMomentAndScores) {
    BuildBoard("stones");
    engine::Ref<BallBase> ball = BallAt(0, 0);
    ball->pushUp();
    // The ball outlives 0.3 seconds and is gone by 0.7, so the two runs bracket its removal
    // without fixing the exact moment.
    engine.RunFor(0.3f);
    ASSERT_TRUE(ball);
    engine.RunFor(0.4f);
    EXPECT_FALSE(ball);
    EXPECT_EQ(Score(), 10);
}

}  // namespace
}  // namespace game
