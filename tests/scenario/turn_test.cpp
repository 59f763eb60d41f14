// Whole turns on the real game scene and real levels: a ball is fired, flies, lands, matches,
// and the turn ends, frame by frame.

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

// Catalogue numbers of the pieces the scenarios place.
constexpr int kDeer = 4;  // not a colour of level 1, so it only matches what a test places
constexpr int kPig = 9;
constexpr int kStone = 18;
constexpr int kIced = 19;

// Level 1: a TOP board of bears, cats and frogs filling rows 0-4 of its ten; the shots land in
// the free rows under it.
constexpr int kLevel = 1;

using Turn = ScenarioFixture;

TEST_F(Turn, ABallLandingNextToTwoOfItsColourClearsThreeOneTwentiethApart) {
    Open(kLevel);
    std::vector<engine::Ref<BallBase>> deer{Place(kDeer, 5, 0), Place(kDeer, 5, 1)};
    const int before = BoardBalls();
    deer.emplace_back(FireUnder(kDeer, 6, 1));

    std::vector<float> gone(3, -1);
    ASSERT_TRUE(PlayTurn(8, [&] {
        for (size_t i = 0; i < deer.size(); ++i)
            if (!deer[i] && gone[i] < 0) gone[i] = Now();
    }));

    for (float t : gone) EXPECT_GE(t, 0) << "a deer is still on the board";
    std::sort(gone.begin(), gone.end());
    EXPECT_NEAR(gone[1] - gone[0], 0.05f, kFrame + 1e-4f);
    EXPECT_NEAR(gone[2] - gone[1], 0.05f, kFrame + 1e-4f);
    EXPECT_EQ(Score(), 3 * Kind(kDeer).score);
    EXPECT_EQ(BoardBalls(), before - 2);
    EXPECT_FALSE(BallAt(6, 1));
    // The board it hung from is untouched.
    EXPECT_TRUE(BallAt(4, 0));
    EXPECT_TRUE(BallAt(4, 1));
}

TEST_F(Turn, ABallLandingNextToOneOfItsColourClearsNothingAndEndsTheTurn) {
    Open(kLevel);
    engine::Ref<BallBase> neighbour = Place(kDeer, 5, 1);
    const int before = BoardBalls();
    engine::Ref<BallBase> shot = FireUnder(kDeer, 6, 2);

    ASSERT_TRUE(PlayTurn());

    ASSERT_TRUE(neighbour);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->squareData());
    EXPECT_EQ(shot->gameObject().layer(), 9);
    EXPECT_FALSE(shot->shootball());
    const auto& near = shot->nearBalls();
    EXPECT_TRUE(std::any_of(near.begin(), near.end(), [&](const engine::Ref<BallBase>& b) {
        return b.get() == neighbour.get();
    }));
    EXPECT_EQ(BoardBalls(), before + 1);
    EXPECT_EQ(Score(), 0);
}

TEST_F(Turn, AClusterCutFromTheTopRowDropsAndScoresWhenItLeaves) {
    Open(kLevel);
    Place(kDeer, 5, 0);
    Place(kDeer, 5, 1);
    // Hangs from the second deer only.
    engine::Ref<BallBase> pig = Place(kPig, 6, 2);
    FireUnder(kDeer, 6, 1);

    ASSERT_TRUE(PlayTurn());
    const int matched = 3 * Kind(kDeer).score;
    ASSERT_TRUE(pig);
    EXPECT_TRUE(pig->falling);
    EXPECT_EQ(pig->gameObject().tag(), "Destroy");
    EXPECT_EQ(Score(), matched) << "a dropped ball scores only when it leaves the playfield";

    ASSERT_TRUE(StepUntil([&] { return !pig; }, 4));
    EXPECT_EQ(Score(), matched + Kind(kPig).score);
}

TEST_F(Turn, TheSixthBallOfATurnScoresFourTimes) {
    Open(kLevel);
    for (int col = 0; col < 5; ++col) Place(kDeer, 5, col);
    FireUnder(kDeer, 6, 1);

    std::vector<int> gains;
    int last = Score();
    ASSERT_TRUE(PlayTurn(8, [&] {
        for (int s = Score(); s != last; last = s) gains.push_back(s - last);
    }));

    const int one = Kind(kDeer).score;
    EXPECT_EQ(gains, (std::vector<int>{one, one, one, one, one, 4 * one}));
    // The end of the turn puts the multiplier back.
    EXPECT_EQ(controller->doubleScore, 1);
    EXPECT_EQ(controller->ComboCount(), 0);
}

TEST_F(Turn, AStoneCracksOnEachHitAndBreaksOnTheLast) {
    Open(kLevel);
    const int cracks = Kind(kStone).appearBallAfterDestroyNum;
    ASSERT_EQ(cracks, 2) << "the landings below are laid out for a stone of two cracks";
    engine::Ref<BallBase> stone = Place(kStone, 5, 2);
    auto* sprite = stone->GetComponent<engine::SpriteRenderer>();
    const auto whole = sprite->sprite;
    // The first landing also has two deer beside it: they clear, the stone only cracks.
    Place(kDeer, 5, 0);
    Place(kDeer, 6, 0);
    struct Landing {
        int row, col;
    };
    const Landing landings[] = {{5, 1}, {5, 1}, {5, 3}};

    for (int hit = 0; hit <= cracks; ++hit) {
        SCOPED_TRACE(hit);
        FireUnder(kDeer, landings[hit].row, landings[hit].col);
        ASSERT_TRUE(PlayTurn());
        if (hit < cracks) {
            ASSERT_TRUE(stone);
            EXPECT_NE(stone->GetComponent<engine::SpriteRenderer>()->sprite, whole);
            EXPECT_EQ(BallAt(5, 2), stone.get());
        } else {
            EXPECT_FALSE(stone);
            EXPECT_FALSE(BallAt(5, 2));
        }
        if (hit == 0) {
            EXPECT_FALSE(BallAt(5, 0));
            EXPECT_FALSE(BallAt(6, 0));
            EXPECT_EQ(Score(), 3 * Kind(kDeer).score) << "the stone is not part of the three";
        }
    }
}

TEST_F(Turn, AnIcedBallBesideALandingThawsIntoALevelColour) {
    Open(kLevel);
    engine::Ref<BallBase> iced = Place(kIced, 5, 2);
    FireUnder(kDeer, 5, 1);

    ASSERT_TRUE(PlayTurn());

    ASSERT_TRUE(iced);
    const ItemKind* kind = iced->itemKind();
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->itemType, ItemTypes::Simple);
    const auto& colours = MapManager::Instance()->colorDict();
    EXPECT_TRUE(std::any_of(colours.begin(), colours.end(),
                            [&](const auto& entry) { return entry.second == kind->color; }))
        << "thawed into " << ToString(kind->color);
    EXPECT_EQ(BallAt(5, 2), iced.get());
}

// The walls keep a fired ball 0.8 inside them; it comes back at the same speed.
struct WallCase {
    const char* name;
    float x;
    float vx;
    const char* wall;
};

class WallReflection : public ScenarioFixture, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallReflection, AFiredBallTurnsBackAtTheWallLine) {
    const WallCase& c = GetParam();
    Open(kLevel);
    const float wallX = engine::FindByName(c.wall)->transform().position().x;
    const float line = wallX + (c.vx < 0 ? 0.8f : -0.8f);
    const float y = -4;
    engine::Ref<BallBase> ball = Fire(kDeer, c.x, {c.vx, 0}, y);
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    const float stepLength = std::fabs(c.vx) * 0.02f;

    float furthest = c.x;
    ASSERT_TRUE(StepUntil(
        [&] {
            const float x = ball->transform().position().x;
            furthest = c.vx < 0 ? std::min(furthest, x) : std::max(furthest, x);
            return body->velocity.x * c.vx < 0;
        },
        1));

    EXPECT_FLOAT_EQ(body->velocity.x, -c.vx);
    EXPECT_FLOAT_EQ(body->velocity.y, 0);
    EXPECT_NEAR(ball->transform().position().y, y, 1e-4f);
    // It never goes more than one physics step past the line.
    EXPECT_LE(std::fabs(furthest - line), stepLength + 1e-3f);
    EXPECT_TRUE(ball->shootball()) << "a wall does not stop a ball";
    engine.Step(kFrame);
    const float x = ball->transform().position().x;
    EXPECT_TRUE(c.vx < 0 ? x > line - 1e-3f : x < line + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallReflection,
                         ::testing::Values(WallCase{"Left", -1, -15, "BorderLeft"},
                                           WallCase{"Right", 1, 15, "BorderRight"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Turn, ABallThatFindsNoFreeCellNearItDrops) {
    // Level 1 with only the cells of its five filled rows: every cell is taken, so a ball
    // stopping under the bottom row has no cell within reach.
    Open(kLevel);
    for (engine::GameObject* object : engine::FindGameObjectsWithTag("Mesh"))
        if (auto* cell = object->GetComponent<SquareData>(); cell && cell->row > 4)
            engine::Destroy(*object);
    const int before = BoardBalls();
    engine::Ref<BallBase> shot = FireUnder(kDeer, 4, 5);

    ASSERT_TRUE(PlayTurn());

    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->falling);
    EXPECT_FALSE(shot->squareData());
    EXPECT_EQ(BoardBalls() - (shot->gameObject().layer() == 9 ? 1 : 0), before);
    EXPECT_EQ(Score(), 0);
    const float y = shot->transform().position().y;
    engine.Step(0.2f);
    EXPECT_TRUE(!shot || shot->transform().position().y < y) << "it falls";
}

TEST_F(Turn, OnARotatingLevelALoneBallDrops) {
    // Level 9: a cluster round a centre piece, row 0 empty.
    Open(9);
    ASSERT_EQ(MapManager::Instance()->targetType(), TargetType::ROUND);
    engine::Ref<BallBase> lone = Place(kDeer, 0, 0);
    ASSERT_TRUE(lone->nearBalls().empty());
    // The shot lands under the cluster's lowest ball, touching no deer.
    engine::Ref<BallBase> lowest;
    for (engine::GameObject* object : engine::FindGameObjectsWithTag("Ball")) {
        auto* b = object->GetComponent<BallBase>();
        // Board balls only: the launcher's balls wait far below.
        if (!b || b == lone.get() || object->layer() != 9) continue;
        if (!lowest || b->transform().position().y < lowest->transform().position().y) lowest = b;
    }
    ASSERT_TRUE(lowest);
    Fire(kDeer, lowest->transform().position().x, {0, kShotSpeed});

    ASSERT_TRUE(PlayTurn());

    EXPECT_TRUE(!lone || lone->falling);
    EXPECT_TRUE(lowest && !lowest->falling) << "the cluster stays";
}

}  // namespace
}  // namespace game::scenario
