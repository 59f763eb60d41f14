// Playing a level with the pointer on the real game scene: aiming, firing from the catapult,
// the band that fires, the end of the level, and the board's movement after a turn.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/board/color_manager.h"
#include "game/levels/target_manager.h"
#include "game/shooting/draw_manager.h"
#include "game/shooting/keyboard_aim.h"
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
        engine::Camera* camera = engine::Camera::main();
        ASSERT_TRUE(camera);
        camera->orthographicSize = static_cast<float>(engine::Screen::height()) / 128;
        ASSERT_TRUE(Loaded());
    }
    void TearDown() override { PowerManager::Instance()->powerups = Powerups::NONE; }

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
    void MakeCurrentBall(ItemColor color) {
        controller->shootball()->GetComponent<ColorManager>()->SetColor(color);
    }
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

TEST_F(Play, AFingerTheSystemTakesAwayHidesTheLineAndFiresNothing) {
    // The keyboard's aim also ends a cancelled drag; the controller must not need it to.
    auto* keys = engine::FindObjectOfType<KeyboardAim>();
    ASSERT_TRUE(keys);
    keys->setEnabled(false);
    engine::Ref<BallBase> ball = controller->shootball();
    const float moves = MapManager::Instance()->LimitAmount();
    int throws = 0;
    engine::Subscription heard = GameController::OnThrew.Subscribe([&throws] { ++throws; });
    const Vector2 finger = Screen(AimAt({1.5f, 2}));
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, finger);
    engine.Step(kFrame);
    ASSERT_TRUE(DrawManager::Instance()->Move()) << "aiming";
    engine::Input::InjectTouch(1, engine::TouchPhase::Canceled, finger);
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(throws, 0);
    ASSERT_TRUE(ball);
    EXPECT_EQ(Velocity(*ball).sqrMagnitude(), 0);
    EXPECT_EQ(MapManager::Instance()->LimitAmount(), moves);
    EXPECT_EQ(State(), GameState::GamePlaying);
    EXPECT_FALSE(DrawManager::Instance()->Move());
    EXPECT_FALSE(controller->touchstart);
    // The next tap fires as ever.
    Tap(AimAt({1.5f, 2}));
    EXPECT_EQ(throws, 1);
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

// The end of a turn, once per shot, and the balls that must not outlive their shot.

// The least wait of an end of turn, less a frame for where the landing falls in it.
constexpr float kLeastTurnEnd = 0.6f - 1.0f / 60;
// Fires a bear at the bears and follows its turn: the states it passes through, and whether a
// ball still flew or the turn was still held when play came back.
class TurnEnd : public Play {
protected:
    struct Followed {
        std::vector<GameState> seen;
        bool cleanEnd = false;
    };
    Followed ShootTheBears(bool settle = true) {
        return Shoot(ItemColor::BEAR, UnderTheBears(), {}, settle);
    }
    // A deer, no colour of the level, fired at the frogs on the left: it clears nothing.
    Followed ShootAside(const std::function<void()>& duringTheTurn = {}) {
        return Shoot(ItemColor::DEER, {-3, 2}, duringTheTurn);
    }
    // With `settle`, a second more shows anything left over from the turn.
    Followed Shoot(ItemColor color, Vector2 target, const std::function<void()>& duringTheTurn,
                   bool settle = true) {
        Followed turn;
        EXPECT_TRUE(Loaded());
        MakeCurrentBall(color);
        Tap(AimAt(target));
        turn.seen.push_back(State());
        if (duringTheTurn) duringTheTurn();
        float landed = Flying() == 0 ? Now() : -1;
        EXPECT_TRUE(StepUntil(
            [&] {
                if (landed < 0 && Flying() == 0) landed = Now();
                if (turn.seen.back() != State()) {
                    turn.seen.push_back(State());
                    // Its own end: nothing in flight or held, after the end's least wait.
                    if (State() == GameState::GamePlaying)
                        turn.cleanEnd = Flying() == 0 && controller->turnHolds() == 0 &&
                                        landed >= 0 && Now() - landed >= kLeastTurnEnd;
                }
                return turn.seen.size() >= 2 && Flying() == 0 && controller->turnHolds() == 0;
            },
            5));
        if (!settle) return turn;
        engine.RunFor(1, kFrame);
        if (turn.seen.back() != State()) turn.seen.push_back(State());
        return turn;
    }
    static std::vector<GameState> OneTurn() {
        return {GameState::BlockedGame, GameState::GamePlaying};
    }
};

TEST_F(TurnEnd, AnEndAskedForWhileOneWaitsJoinsIt) {
    const Followed first = ShootAside([this] {
        // A sequence of the turn: it asks for the end as it finishes, then lets go.
        TurnHold sequence = controller->HoldTurn();
        engine.RunFor(1.5f, kFrame);
        controller->EndTurn();
        sequence.Release();
    });
    EXPECT_EQ(first.seen, OneTurn());
    const Followed next = ShootTheBears();
    EXPECT_EQ(next.seen, OneTurn());
    EXPECT_TRUE(next.cleanEnd);
    EXPECT_EQ(BallAt(4, 4), nullptr) << "the bears are cleared";
}

TEST_F(TurnEnd, AnEndAskedForAfterTheTurnEndedLeavesTheNextShotsTurnAlone) {
    EXPECT_EQ(ShootAside().seen, OneTurn());
    controller->EndTurn();
    engine.RunFor(0.3f, kFrame);
    // Two shots fired as fast as play allows: neither turn is ended by another's end.
    const Followed next = ShootTheBears(false);
    const Followed last = ShootAside();
    EXPECT_EQ(next.seen, OneTurn());
    EXPECT_TRUE(next.cleanEnd);
    EXPECT_EQ(BallAt(4, 4), nullptr) << "the bears are cleared";
    EXPECT_EQ(last.seen, OneTurn());
    EXPECT_TRUE(last.cleanEnd);
}

TEST_F(TurnEnd, AHeldTurnEndsOnlyOnceItsLastHoldIsGone) {
    SetState(GameState::BlockedGame);
    TurnHold sequence = controller->HoldTurn();
    TurnHold ball = controller->HoldTurn();
    controller->EndTurn();
    engine.RunFor(2, kFrame);
    EXPECT_EQ(State(), GameState::BlockedGame);
    ball.Release();
    engine.RunFor(0.5f, kFrame);
    EXPECT_EQ(State(), GameState::BlockedGame);
    sequence.Release();
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(State(), GameState::GamePlaying);
    EXPECT_EQ(controller->turnHolds(), 0);
}

TEST_F(TurnEnd, AFiredBallThatGetsPastTheBoardIsRemovedWhateverTheState) {
    engine::Ref<BallBase> ball = Fire(kBear, 0, {0, kShotSpeed});
    ASSERT_TRUE(ball);
    // Play given back (a win or a stale end) while it flies: it meets nothing any more.
    SetState(GameState::GamePlaying);
    ASSERT_TRUE(StepUntil([&] { return !ball; }, 2)) << "still flying";
    EXPECT_EQ(State(), GameState::GamePlaying);
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(TurnEnd, NoShotComesToRestInACellBeyondTheSideWalls) {
    auto* right = engine::FindByName("BorderRight");
    ASSERT_TRUE(right);
    // Where a ball's centre turns at the right wall; an odd row's eleventh cell lies past it.
    const float reach = right->transform().position().x - 0.8f;
    ASSERT_GT(Cell(5, 10)->transform().position().x, reach);
    ASSERT_FALSE(Cell(5, 10)->Busy());
    Fire(kBear, reach, {0, kShotSpeed});
    ASSERT_TRUE(PlayTurn());
    for (engine::GameObject* object : engine::FindGameObjectsWithTag("Mesh")) {
        auto* cell = object->GetComponent<SquareData>();
        if (cell && cell->Busy()) {
            EXPECT_LE(object->transform().position().x, reach + 0.01f)
                << "a ball rests in " << cell->row << "," << cell->col;
        }
    }
}

}  // namespace
}  // namespace game::scenario
