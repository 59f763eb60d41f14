// A turning level on the real game scene: real shots through the controller turn the cluster
// where they land, and play goes on shot after shot.

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/board/color_manager.h"
#include "game/shooting/power_manager.h"
#include "game/shooting/rounded_level.h"
#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

// Level 9: bears, cats and frogs round the centre at row 4, column 5, a fire piece above it.
constexpr int kLevel = 9;
constexpr int kDeer = 4;  // not a colour of level 9

using engine::Vector2;

class Turning : public ScenarioFixture {
protected:
    void SetUp() override {
        PowerManager::Instance()->powerups = Powerups::NONE;
        Open(kLevel);
        // A power of two in world units per pixel, as the other pointer scenarios use.
        camera = engine::Camera::main();
        ASSERT_TRUE(camera);
        camera->orthographicSize = static_cast<float>(engine::Screen::height()) / 128;
        top = engine::FindByName("Top");
        ASSERT_TRUE(top);
        landed =
            BallBase::LandedOnRotatingBoard.Subscribe([this](engine::Vector3, engine::Vector3 at) {
                landings.push_back({at, Z()});
            });
        ASSERT_TRUE(Loaded());
    }

    // A point in the band on the straight way from the catapult to the ball at (row, col).
    Vector2 AimAtBall(int row, int col) const {
        BallBase* ball = BallAt(row, col);
        EXPECT_TRUE(ball) << row << "," << col;
        const engine::Vector3 to = ball ? ball->transform().position() : engine::Vector3{};
        return AimAt({to.x, to.y});
    }
    // A colour the level lacks: the shot sticks and clears nothing.
    void MakeCurrentBallDeer() {
        controller->shootball()->GetComponent<ColorManager>()->SetColor(ItemColor::DEER);
    }
    // Fails the test the moment a launcher ball or a shot on its way drops: a dropped ball
    // leaves its parent at once, so every ball still counted as one to fire is looked at.
    static void ExpectNoLauncherBallDrops() {
        for (BallBase* ball : engine::FindObjectsOfType<BallBase>()) {
            if (ball->shootball()) {
                ASSERT_FALSE(ball->falling) << ball->gameObject().name() << " fell";
            }
        }
    }
    // The catapult's ball is there, at rest in the catapult.
    void ExpectWaitingInTheCatapult() const {
        BallBase* ball = LoadedBall();
        ASSERT_TRUE(ball);
        EXPECT_FALSE(ball->falling);
        const engine::Vector3 at = ball->transform().position();
        const engine::Vector3 slot = engine::FindByName("catapult")->transform().position();
        EXPECT_NEAR(at.x, slot.x, 1e-3f);
        EXPECT_NEAR(at.y, slot.y, 1e-3f);
    }
    float Z() const { return top->transform().eulerZ(); }
    bool Creaked() const {
        for (auto* source : engine::FindObjectsOfType<engine::AudioSource>())
            if (source->clip() && source->clip()->name == "kreakwheel" && source->isPlaying())
                return true;
        return false;
    }
    // The rule, worked out by signed angles: a quarter of the angle at the landing between
    // the way back to the catapult and the line from the pivot, clockwise left of the pivot.
    float Expected(engine::Vector3 at) const {
        const engine::Vector3 k = engine::FindByName("catapult")->transform().position();
        const engine::Vector3 o = top->transform().position();
        const Vector2 u{k.x - at.x, k.y - at.y}, v{at.x - o.x, at.y - o.y};
        const float between = std::fabs(std::atan2(u.x * v.y - u.y * v.x, Vector2::Dot(u, v)));
        const float quarter = between * engine::Rad2Deg / 4;
        return at.x > o.x ? -quarter : quarter;
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* top = nullptr;
    // Where each shot landed, and the cluster's rotation at that moment.
    struct Landing {
        engine::Vector3 at;
        float z;
    };
    std::vector<Landing> landings;
    engine::Subscription landed;
};

TEST_F(Turning, AShotLeftOfTheCentreTurnsTheClusterClockwiseWithACreak) {
    const int before = BoardBalls();
    auto rounded = RoundedLevel::Instance();
    ASSERT_TRUE(rounded);
    ASSERT_EQ(&rounded->gameObject(), top);
    MakeCurrentBallDeer();
    // The lowest ball left of the centre.
    Tap(AimAtBall(7, 3));
    bool creaked = false;
    ASSERT_TRUE(PlayTurn(8, [&] { creaked |= Creaked(); }));

    ASSERT_EQ(landings.size(), 1u);
    const engine::Vector3 at = landings[0].at;
    ASSERT_LT(at.x, top->transform().position().x);
    const float turn = Expected(at);
    ASSERT_GT(turn, 1) << "a turn to see";
    EXPECT_NEAR(rounded->angle, turn, 1e-3f);
    EXPECT_TRUE(creaked);
    EXPECT_LT(Z(), 0) << "clockwise";
    ASSERT_TRUE(StepUntil([&] { return std::fabs(Z() + turn) < 1e-3f; }, 10));
    // The landed ball turned with the cluster and still hangs from it.
    EXPECT_EQ(BoardBalls(), before + 1);
}

TEST_F(Turning, TheNextBallWaitsInTheCatapultAndTheSecondShotLandsFromTheTurnReached) {
    const int before = BoardBalls();
    MakeCurrentBallDeer();
    Tap(AimAtBall(7, 3));
    ASSERT_TRUE(PlayTurn(8, [&] { ExpectNoLauncherBallDrops(); }));
    ASSERT_TRUE(Loaded()) << "the next ball came up into the catapult";
    // Some frames later it is still there.
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    ExpectWaitingInTheCatapult();
    ASSERT_EQ(landings.size(), 1u);
    const float first = RoundedLevel::Instance()->newRot;
    ASSERT_NE(Z(), first) << "the first turn is still on its way";

    // At once, while the cluster still turns.
    engine::Ref<BallBase> second = controller->shootball();
    MakeCurrentBallDeer();
    Tap(AimAtBall(7, 3));
    ASSERT_EQ(State(), GameState::BlockedGame) << "the second shot was fired";
    ASSERT_TRUE(PlayTurn(8, [&] { ExpectNoLauncherBallDrops(); }));

    ASSERT_EQ(landings.size(), 2u);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->squareData()) << "it landed on a cell";
    EXPECT_FALSE(second->falling);
    EXPECT_EQ(second->gameObject().layer(), 9);
    EXPECT_EQ(BoardBalls(), before + 2);
    // The second turn starts from where the first had got to, not from its target.
    const float reached = landings[1].z;
    ASSERT_LT(reached, 0);
    ASSERT_GT(reached, first);
    const float turn = RoundedLevel::Instance()->angle;
    EXPECT_NEAR(turn, Expected(landings[1].at), 1e-3f);
    EXPECT_GT(turn, 0) << "left of the centre again";
    EXPECT_NEAR(RoundedLevel::Instance()->newRot, reached - turn, 1e-3f);
    ASSERT_TRUE(Loaded());
    ExpectWaitingInTheCatapult();
    ExpectNoLauncherBallDrops();
}

TEST_F(Turning, TheEndOfATurnDropsALoneBoardBallButNotTheLaunchersNorAShotOnItsWay) {
    // Far from the cluster: it touches nothing.
    engine::Ref<BallBase> lone = Place(kDeer, 10, 0);
    ASSERT_TRUE(lone);
    ASSERT_TRUE(lone->nearBalls().empty());
    std::vector<engine::Ref<BallBase>> launchers;
    for (engine::Transform* child : camera->transform().children())
        if (auto* ball = child->gameObject().GetComponent<BallBase>()) launchers.emplace_back(ball);
    ASSERT_GE(launchers.size(), 2u) << "the catapult's ball and the next";
    // A shot rising slowly by the right wall, still far from everything when the turn ends.
    engine::Ref<BallBase> flying = Fire(kDeer, 3.2f, {0, 0.5f});
    ASSERT_TRUE(flying);

    controller->EndTurn();
    ASSERT_TRUE(PlayTurn());

    EXPECT_TRUE(!lone || lone->falling) << "a board ball touching nothing drops";
    ASSERT_TRUE(flying);
    EXPECT_FALSE(flying->falling);
    EXPECT_TRUE(flying->shootball());
    for (const auto& ball : launchers) {
        ASSERT_TRUE(ball);
        EXPECT_FALSE(ball->falling) << ball->gameObject().name();
    }
}

// A player who aims, on each of the turning levels: the centre falls only to a power, so what
// matters is that a shot can land beside the fire piece next to it within the moves.
class TurningLevel : public ScenarioFixture,
                     public ::testing::WithParamInterface<std::tuple<int, uint32_t>> {
protected:
    static constexpr float kContact = 0.6f;  // two balls' radii

    static bool Touches(const BallBase& a, const BallBase* b) {
        for (const auto& near : a.nearBalls())
            if (near.get() == b) return true;
        return false;
    }
    static BallBase* PieceOf(ItemTypes type, Powerups power = Powerups::NONE) {
        for (BallBase* ball : engine::FindObjectsOfType<BallBase>())
            if (ball->itemKind() && ball->itemKind()->itemType == type &&
                ball->itemKind()->powerUp == power && ball->squareData())
                return ball;
        return nullptr;
    }
    // The board ball a shot from `from` at `degrees` meets first, reflected once off the walls'
    // inner faces as the shot is; none when it meets nothing.
    static BallBase* FirstMet(engine::Vector3 from, float degrees) {
        const float left = engine::FindByName("BorderLeft")->transform().position().x + 0.8f;
        const float right = engine::FindByName("BorderRight")->transform().position().x - 0.8f;
        Vector2 p{from.x, from.y};
        Vector2 d{std::cos(degrees * engine::Deg2Rad), std::sin(degrees * engine::Deg2Rad)};
        for (int leg = 0; leg < 2; ++leg) {
            float wall = 1e9f;
            if (d.x > 0) wall = (right - p.x) / d.x;
            if (d.x < 0) wall = (left - p.x) / d.x;
            BallBase* met = nullptr;
            float first = wall;
            for (engine::GameObject* object : engine::FindGameObjectsWithTag("Ball")) {
                auto* ball = object->GetComponent<BallBase>();
                if (object->layer() != 9 || !ball) continue;
                const engine::Vector3 c = object->transform().position();
                const Vector2 m{c.x - p.x, c.y - p.y};
                const float along = Vector2::Dot(m, d);
                const float off = m.sqrMagnitude() - along * along;
                if (along <= 0 || off > kContact * kContact) continue;
                const float t = along - std::sqrt(kContact * kContact - off);
                if (t < first) {
                    first = t;
                    met = ball;
                }
            }
            if (met) return met;
            p = p + d * wall;
            d.x = -d.x;
        }
        return nullptr;
    }
    // Where to put the finger: on a line that ends on the fire piece when there is one;
    // otherwise a hit that turns the piece towards the catapult (left of the centre turns the
    // cluster clockwise), of the ball's colour where possible, and not into the piece's bay.
    Vector2 Aim(const BallBase& ball, const BallBase& fire) const {
        const engine::Vector3 from = ball.transform().position();
        const float pivot = engine::FindByName("Top")->transform().position().x;
        const bool turnClockwise = fire.transform().position().x > pivot;
        float best = -1e9f, bestDegrees = 90;
        for (float degrees = 15; degrees <= 165; degrees += 0.5f) {
            BallBase* met = FirstMet(from, degrees);
            if (!met) continue;
            const engine::Vector3 at = met->transform().position();
            float score = 0;
            if (met == &fire) score += 100;
            if ((at - fire.transform().position()).magnitude() < 1) score -= 3;
            if (met->itemKind() && ball.itemKind() &&
                met->itemKind()->color == ball.itemKind()->color)
                score += 2;
            if ((at.x < pivot) == turnClockwise) score += 5;
            if (score > best) {
                best = score;
                bestDegrees = degrees;
            }
        }
        const Vector2 d{std::cos(bestDegrees * engine::Deg2Rad),
                        std::sin(bestDegrees * engine::Deg2Rad)};
        const float t = (-1 - from.y) / d.y;
        return {from.x + d.x * t, -1};
    }
};

TEST_P(TurningLevel, AnAimingPlayerWinsBySettingOffTheFirePieceNextToTheCentre) {
    const auto [level, seed] = GetParam();
    PowerManager::Instance()->powerups = Powerups::NONE;
    Open(level);
    engine::Random::InitState(seed);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    camera->orthographicSize = static_cast<float>(engine::Screen::height()) / 128;
    engine::Ref<BallBase> centre = PieceOf(ItemTypes::Rotation);
    engine::Ref<BallBase> fire = PieceOf(ItemTypes::Extra, Powerups::FIRE);
    ASSERT_TRUE(centre);
    ASSERT_TRUE(fire);
    ASSERT_TRUE(Touches(*centre, fire.get())) << "the fire piece sits beside the centre";

    // The level's own limit fits the bot, which aims better than this player: it gets the
    // moves it needs, since what is tested is the win by the fire piece.
    constexpr int kMoves = 60;
    MapManager::Instance()->setLimitAmount(kMoves);
    const int moves = kMoves;
    int shots = 0;
    bool beside = false;
    while (!beside && shots < moves && fire && State() == GameState::GamePlaying) {
        ASSERT_TRUE(Loaded()) << "shot " << shots;
        engine::Ref<BallBase> shot = controller->shootball();
        Tap(Aim(*shot, *fire));
        ++shots;
        ASSERT_EQ(State(), GameState::BlockedGame) << "shot " << shots << " was not fired";
        // The turn ends in play again, or in the end of the level.
        bool dropped = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                for (BallBase* ball : engine::FindObjectsOfType<BallBase>())
                    dropped |= ball->shootball() && ball->falling;
                return State() != GameState::BlockedGame;
            },
            10))
            << "shot " << shots << " never ended";
        ASSERT_FALSE(dropped) << "a ball to fire fell, shot " << shots;
        beside = shot && fire && Touches(*fire, shot.get());
    }
    // Once the pieces act, the landing wins: the fire takes the centre with it, and what the
    // centre held drops, stones and all, counting as it leaves the playfield.
    const bool won = StepUntil([] { return State() == GameState::GameWinProccess; }, 4);
    EXPECT_TRUE(won) << "level " << level << ": " << shots << " shots, state " << ToString(State());
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, TurningLevel,
                         ::testing::Combine(::testing::Values(9, 13, 17, 20, 24, 29, 34, 38, 43, 47,
                                                              51, 55, 59),
                                            ::testing::Values(1u, 2u, 3u)),
                         [](const auto& info) {
                             return "level_" + std::to_string(std::get<0>(info.param)) + "_seed_" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace game::scenario
