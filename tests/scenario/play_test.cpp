// Playing a level with the pointer on the real game scene: aiming, firing from the catapult,
// the band that fires, the end of the level, and the board's movement after a turn.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/board/color_manager.h"
#include "game/levels/target_manager.h"
#include "game/shooting/draw_manager.h"
#include "game/shooting/power_manager.h"
#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

constexpr int kLevel = 1;
constexpr int kBear = 1;

using engine::Vector2;

class Play : public ScenarioFixture {
protected:
    void SetUp() override {
        PowerManager::Instance()->powerups = Powerups::NONE;
        Open(kLevel);
        // A power of two in world units per pixel, so that a band edge maps onto a whole pixel.
        camera = engine::Camera::main();
        ASSERT_TRUE(camera);
        camera->orthographicSize = static_cast<float>(engine::Screen::height()) / 128;
        ASSERT_TRUE(Loaded());
    }
    void TearDown() override { PowerManager::Instance()->powerups = Powerups::NONE; }

    // Waits for the catapult's ball to arrive; true when it is there.
    bool Loaded() {
        return StepUntil([this] { return LoadedBall() != nullptr; }, 3);
    }
    Vector2 Screen(Vector2 world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    Vector2 Catapult() const {
        const engine::Vector3 p = controller->shootball()->transform().position();
        return {p.x, p.y};
    }
    // Presses at `world`, holds a frame, and lifts there.
    void Tap(Vector2 world) {
        engine::Input::InjectMouse(Screen(world), true);
        engine.Step(kFrame);
        engine.Step(kFrame);
        engine::Input::InjectMouse(Screen(world), false);
        engine.Step(kFrame);
    }
    static engine::Vector2 Velocity(BallBase& ball) {
        return ball.GetComponent<engine::Rigidbody2D>()->velocity;
    }
    // The bears at (4, 3..5) and a free row under them: a bear fired at (5, 4) clears them.
    Vector2 UnderTheBears() const {
        SquareData* cell = Cell(5, 4);
        EXPECT_TRUE(cell);
        EXPECT_FALSE(cell->Busy());
        return {cell->transform().position().x, cell->transform().position().y};
    }
    // A point in the band on the straight way from the catapult to `target`.
    Vector2 AimAt(Vector2 target, float y = -1) const {
        const Vector2 from = Catapult();
        const float t = (y - from.y) / (target.y - from.y);
        return from + (target - from) * t;
    }
    void MakeCurrentBall(ItemColor color) {
        controller->shootball()->GetComponent<ColorManager>()->SetColor(color);
    }

    engine::Camera* camera = nullptr;
};

TEST_F(Play, AReleaseInsideTheBandFiresAlongTheLineShown) {
    const float movesBefore = MapManager::Instance()->LimitAmount();
    engine::Ref<BallBase> ball = controller->shootball();
    const Vector2 finger = AimAt({1.5f, 2});
    engine::Input::InjectMouse(Screen(finger), true);
    engine.Step(kFrame);
    ASSERT_TRUE(DrawManager::Instance()->Move()) << "the line shows while the finger is down";
    const engine::Vector3 gap = DrawManager::Instance()->point_1[0][1]->transform().position() -
                                DrawManager::Instance()->point_1[0][0]->transform().position();
    const Vector2 shown{gap.x, gap.y};
    int throws = 0;
    engine::Subscription heard = GameController::OnThrew.Subscribe([&throws] { ++throws; });
    engine::Input::InjectMouse(Screen(finger), false);
    engine.Step(kFrame);
    heard.Reset();

    ASSERT_TRUE(ball);
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(State(), GameState::BlockedGame);
    EXPECT_FALSE(DrawManager::Instance()->Move()) << "lifting the finger hides the line";
    const Vector2 v = Velocity(*ball);
    EXPECT_NEAR(v.magnitude(), 15, 1e-3f);
    EXPECT_NEAR(v.x / v.magnitude(), shown.normalized().x, 1e-4f);
    EXPECT_NEAR(v.y / v.magnitude(), shown.normalized().y, 1e-4f);
    EXPECT_EQ(MapManager::Instance()->LimitAmount(), movesBefore - 1);
    EXPECT_EQ(ball->number, 0);
    ASSERT_TRUE(PlayTurn());
}

TEST_F(Play, TheBandEdgesAndABlockedGameFireNothing) {
    struct Case {
        const char* what;
        float y;
        GameState state;
    };
    for (const Case& c : {Case{"top edge", 1, GameState::GamePlaying},
                          Case{"bottom edge", -2.5f, GameState::GamePlaying},
                          Case{"above the band", 1.5f, GameState::GamePlaying},
                          Case{"blocked", 0, GameState::BlockedGame}}) {
        SCOPED_TRACE(c.what);
        // Setting play again would refill the catapult.
        if (State() != c.state) SetState(c.state);
        engine::Ref<BallBase> ball = controller->shootball();
        const Vector2 before = Catapult();
        const float moves = MapManager::Instance()->LimitAmount();
        engine::Input::InjectMouse(Screen({0.5f, c.y}), true);
        engine.Step(kFrame);
        // The top edge still aims: drawing takes the band with its edges.
        EXPECT_EQ(DrawManager::Instance()->Move(), c.y <= 1 && c.y >= -2.5f);
        engine::Input::InjectMouse(Screen({0.5f, c.y}), false);
        engine.Step(kFrame);
        ASSERT_TRUE(ball);
        EXPECT_EQ(Velocity(*ball).sqrMagnitude(), 0);
        EXPECT_EQ(Catapult().y, before.y);
        EXPECT_EQ(MapManager::Instance()->LimitAmount(), moves);
        EXPECT_EQ(State(), c.state);
        EXPECT_FALSE(DrawManager::Instance()->Move()) << "the line is hidden all the same";
    }
}

TEST_F(Play, TheTriplePowerLaunchesThreeBallsWithThePower) {
    PowerManager::Instance()->powerups = Powerups::TRIPLE;
    controller->shootball()->setPowerUp(Powerups::TRIPLE);
    const size_t before = engine::FindObjectsOfType<BallBase>().size();
    Tap(AimAt({0, 2}));
    std::vector<BallBase*> flying;
    for (BallBase* ball : engine::FindObjectsOfType<BallBase>())
        if (ball->GetComponent<engine::Rigidbody2D>() && Velocity(*ball).sqrMagnitude() > 0)
            flying.push_back(ball);
    ASSERT_EQ(flying.size(), 3u);
    EXPECT_EQ(engine::FindObjectsOfType<BallBase>().size(), before + 2);
    const auto& dir = DrawManager::Instance()->shootDir();
    for (BallBase* ball : flying) {
        EXPECT_EQ(ball->power(), Powerups::TRIPLE);
        const Vector2 expected = dir[static_cast<size_t>(ball->number)] * 15;
        EXPECT_NEAR(Velocity(*ball).x, expected.x, 1e-3f) << ball->number;
        EXPECT_NEAR(Velocity(*ball).y, expected.y, 1e-3f) << ball->number;
    }
}

TEST_F(Play, AShotThatCompletesTheTargetWinsWhileTheTurnIsStillBlocked) {
    // One bear to clear.
    auto target = std::make_shared<TargetManager>(TargetType::ANIMAL);
    std::string error;
    ASSERT_TRUE(target->setTarget("1,1", error)) << error;
    MapManager::Instance()->targetManager = target;
    MakeCurrentBall(ItemColor::BEAR);
    ASSERT_EQ(BallAt(4, 4)->itemKind(), &Kind(kBear));

    Tap(AimAt(UnderTheBears()));
    ASSERT_EQ(State(), GameState::BlockedGame);
    std::vector<GameState> seen;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (seen.empty() || seen.back() != State()) seen.push_back(State());
            return State() == GameState::GameWinProccess;
        },
        5));
    EXPECT_EQ(seen, (std::vector<GameState>{GameState::BlockedGame, GameState::GameWinProccess}));
    EXPECT_TRUE(MapManager::Instance()->checkLevelComplete());
    EXPECT_EQ(Count(engine::LogLevel::Info, "won"), 1);
}

TEST_F(Play, TheLastMoveLostIsDeclaredOnlyOnceTheTurnHasEnded) {
    MapManager::Instance()->setLimitAmount(1);
    MakeCurrentBall(ItemColor::DEER);  // not a colour of the level: clears nothing
    Tap(AimAt(UnderTheBears()));
    EXPECT_EQ(MapManager::Instance()->LimitAmount(), 0);
    std::vector<GameState> seen;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (seen.empty() || seen.back() != State()) seen.push_back(State());
            return State() == GameState::OutOfMoves;
        },
        8));
    // Not while the shot is resolved: only once the turn has given play back.
    EXPECT_EQ(seen, (std::vector<GameState>{GameState::BlockedGame, GameState::GamePlaying,
                                            GameState::OutOfMoves}));
    EXPECT_FALSE(MapManager::Instance()->checkLevelComplete());
    EXPECT_EQ(Count(engine::LogLevel::Info, "lost"), 1);
}

TEST_F(Play, AfterATurnWithTheLowestBallAtMinusHalfTheBoardAddsARowAndRisesInOneAndAHalfSeconds) {
    auto lowest = [] {
        float y = 1e9f;
        for (engine::GameObject* object : engine::FindGameObjectsWithTag("Ball"))
            if (object->layer() == 9) y = std::min(y, object->transform().position().y);
        return y;
    };
    engine::GameObject* top = engine::FindByName("Top");
    ASSERT_TRUE(top);
    engine::Vector3 p = top->transform().position();
    top->transform().setPosition({p.x, p.y - 0.5f - lowest(), p.z});
    ASSERT_NEAR(lowest(), -0.5f, 1e-4f);
    const int rows = controller->creatorball()->lastRow();
    const float start = top->transform().position().y;

    SetState(GameState::BlockedGame);
    controller->EndTurn();
    float began = -1, ended = -1;
    ASSERT_TRUE(StepUntil(
        [&] {
            const bool moving = top->transform().position().y != start;
            if (moving && began < 0) began = Now();
            if (began >= 0 && !controller->levelMoving && ended < 0) ended = Now();
            return ended >= 0;
        },
        5));
    EXPECT_EQ(controller->creatorball()->lastRow(), rows + 1);
    EXPECT_NEAR(top->transform().position().y - start, 0.7f, 1e-4f);
    EXPECT_NEAR(lowest(), 0.2f, 1e-4f);
    EXPECT_NEAR(ended - began, 1.5f, 0.1f);
}

}  // namespace
}  // namespace game::scenario

namespace game::scenario {
namespace {

// Shot after shot at seeded random points of the band, as a player would, until the level is
// decided: it must end won or lost, never stuck in a turn.
TEST_F(Play, ALevelPlayedShotAfterShotEndsWonOrLost) {
    const float moves = MapManager::Instance()->LimitAmount();
    ASSERT_GT(moves, 0);
    int shots = 0;
    for (float t = 0; t < 120; t += kFrame) {
        const GameState state = State();
        if (state == GameState::GameWinProccess || state == GameState::OutOfMoves) break;
        if (state == GameState::GamePlaying && Loaded()) {
            const Vector2 finger{engine::Random::Range(-3.0f, 3.0f),
                                 engine::Random::Range(-2.4f, 0.9f)};
            Tap(finger);
            ++shots;
            continue;
        }
        engine.Step(kFrame);
    }
    EXPECT_TRUE(State() == GameState::GameWinProccess || State() == GameState::OutOfMoves)
        << "stuck in state " << ToString(State()) << " after " << shots << " shots";
    EXPECT_LE(shots, static_cast<int>(moves));
    if (State() == GameState::OutOfMoves) {
        EXPECT_EQ(MapManager::Instance()->LimitAmount(), 0);
    }
}

}  // namespace
}  // namespace game::scenario
