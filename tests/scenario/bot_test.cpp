// The bot on the real game scene, playing through the player's own touches: it wins the first
// level, lands its shots where it predicted, and reports a level it cannot play.

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>

#include "game/board/color_manager.h"
#include "game/bot/auto_player.h"
#include "game/bot/bot_board.h"
#include "game/bot/shot_planner.h"
#include "game/bot/shot_predictor.h"
#include "game/flow/game_scene.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/target_manager.h"
#include "game/shooting/power_manager.h"
#include "game/shooting/second_shoot.h"
#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

constexpr int kBear = 1;
constexpr int kCat = 3;
constexpr int kDeer = 4;  // not a colour of level 1: a deer lands and clears nothing
constexpr int kFrog = 5;

class Bot : public ScenarioFixture {
protected:
    /// Ticks the bot before every frame until the level ends; none after `timeout` seconds.
    std::optional<LevelResult> PlayToTheEnd(AutoPlayer& bot, float timeout) {
        for (float t = 0; t < timeout && !bot.result(); t += kFrame) {
            bot.Tick();
            engine.Step(kFrame);
        }
        return bot.result();
    }
};

TEST_F(Bot, WinsLevelOneThroughTheTouchesAloneAndReportsWhatTheGameStored) {
    Open(1);
    const float moves = MapManager::Instance()->LimitAmount();
    AutoPlayer bot;
    const auto result = PlayToTheEnd(bot, 180);

    ASSERT_TRUE(result) << "the level did not end";
    EXPECT_EQ(result->outcome, LevelResult::Outcome::Won);
    EXPECT_EQ(result->level, 1);
    EXPECT_GE(result->shots, 1);
    EXPECT_LE(result->shots, moves) << "won within the move limit";
    EXPECT_EQ(State(), GameState::GameWinMenu);
    // What the line says is what the game shows and keeps.
    EXPECT_EQ(result->score, Score());
    EXPECT_EQ(result->stars, DataManager::Instance()->getLevelStars(1));
    EXPECT_GE(result->stars, 1);
    EXPECT_EQ(DataManager::Instance()->getLevelScore(1), result->score);
    EXPECT_TRUE(std::regex_match(
        result->Line(), std::regex("level 1: won, shots [0-9]+, score [0-9]+, stars [1-3]")))
        << result->Line();
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(Bot, ALevelWithoutABoardIsReportedBroken) {
    DataManager::Instance()->Init();
    DataManager::Instance()->setCurrentLevel(999);
    engine::GameObject* kept = engine::CreateGameObject("Kept");
    kept->AddComponent<GameEvent>();
    kept->AddComponent<SoundController>();
    engine::DontDestroyOnLoad(*kept);
    ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
    AutoPlayer bot;
    const auto result = PlayToTheEnd(bot, 10);

    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, LevelResult::Outcome::Broken);
    EXPECT_EQ(result->Line(), "level 999: broken");
    EXPECT_EQ(bot.shots(), 0);
    EXPECT_EQ(Count(engine::LogLevel::Info, "level 999 has no board to build"), 1);
}

TEST_F(Bot, TapsTheFullPowerButtonAndFiresThePower) {
    constexpr int kFireLevel = 3;  // offers the fire power only
    Open(kFireLevel);
    GameScene scene;
    scene.EnterScene();
    engine.Step(kFrame);
    PowerManager& meter = *PowerManager::Instance();
    meter.setPowerNumber(1);
    // Deer, which the level does not have: a plain shot clears nothing, the fire does.
    ASSERT_TRUE(Loaded());
    controller->shootball()->GetComponent<ColorManager>()->SetColor(ItemColor::DEER);
    if (auto* second = engine::FindObjectOfType<secondShoot>(); second && second->Busy())
        second->Busy()->GetComponent<ColorManager>()->SetColor(ItemColor::DEER);
    AutoPlayer bot;
    Powerups fired = Powerups::NONE;
    engine::Subscription threw = GameController::OnThrew.Subscribe([&] {
        if (BallBase* ball = controller->shootball()) fired = ball->power();
    });
    for (float t = 0; t < 10 && bot.shots() == 0; t += kFrame) {
        bot.Tick();
        engine.Step(kFrame);
    }
    threw.Reset();
    scene.ExiteScene();
    meter.powerups = Powerups::NONE;

    ASSERT_EQ(bot.shots(), 1);
    EXPECT_EQ(fired, Powerups::FIRE) << "the first shot carried the power";
    EXPECT_EQ(meter.PowerNumber(), 0) << "the tap spent the meter";
}

// A small board made by hand on level 1's grid: a full first row but its last cell (a way up to
// the top border), two balls under it with a one-ball gap between them, and one lower down; of
// colours the fired deer never matches, so that every landing stays where it lands.
class BotAim : public Bot {
protected:
    void SetUp() override {
        Open(1);
        for (engine::GameObject* object : engine::FindGameObjectsWithTag("Mesh")) {
            auto* cell = object->GetComponent<SquareData>();
            if (!cell || !cell->Busy()) continue;
            engine::Destroy(cell->Busy()->gameObject());
            cell->setBusy(nullptr);
        }
        engine.Step(kFrame);
        for (int col = 0; col < 10; ++col) Place(col % 2 ? kBear : kCat, 0, col);
        Place(kFrog, 1, 3);
        Place(kBear, 1, 5);
        Place(kCat, 1, 7);
        Place(kFrog, 2, 7);
        ASSERT_TRUE(Loaded());
    }

    /// Predicts a deer fired at `degrees` (worked out on the board as it stands), fires it with
    /// the player's touches, checks that it takes the cell predicted, and takes it off again.
    void ShootAsPredicted(const std::function<float(const ShotPlanner&)>& degrees, bool hitsBall,
                          bool offWall) {
        ASSERT_TRUE(Loaded());
        controller->shootball()->GetComponent<ColorManager>()->SetColor(ItemColor::DEER);
        engine::Ref<BallBase> ball = LoadedBall();

        const BotBoard board = BotBoard::Read();
        const ShotPredictor predictor(board, 0.3f, engine::Time::fixedDeltaTime());
        const ShotPlanner planner(
            board, predictor, AutoPlayer::FingerReach(),
            [](engine::Vector2 w) { return AutoPlayer::WorldOf(AutoPlayer::ScreenOf(w)); });
        const auto finger = planner.FingerFor(Catapult(), degrees(planner));
        ASSERT_TRUE(finger);
        const ShotPlanner::Shot shot = planner.Judge(Catapult(), *finger, {&Kind(kDeer)});
        ASSERT_GE(shot.landing.cell, 0);
        EXPECT_EQ(shot.landing.hit >= 0, hitsBall);
        EXPECT_EQ(shot.landing.offWall, offWall);

        // The player's way: down in the band, a move, the lift fires.
        engine::Input::InjectMouse(Screen({finger->x, finger->y - 0.4f}), true);
        engine.Step(kFrame);
        engine::Input::InjectMouse(Screen(*finger), true);
        engine.Step(kFrame);
        engine::Input::InjectMouse(Screen(*finger), false);
        engine.Step(kFrame);
        ASSERT_EQ(State(), GameState::BlockedGame) << "the shot went";
        ASSERT_TRUE(StepUntil([&] { return ball && ball->squareData(); }, 3));
        EXPECT_EQ(ball->squareData()->row, shot.landing.row);
        EXPECT_EQ(ball->squareData()->col, shot.landing.col);

        ASSERT_TRUE(PlayTurn());
        // The board as it was for the next shot.
        SquareData* cell = ball->squareData();
        engine::Destroy(ball->gameObject());
        if (cell) cell->setBusy(nullptr);
        engine.Step(kFrame);
        Maker().connectNearBallsGlobal();
    }

    /// The angle (degrees right of straight up) from the catapult to a cell's centre.
    float AngleTo(int row, int col) const {
        SquareData* cell = Cell(row, col);
        EXPECT_TRUE(cell);
        if (!cell) return 0;
        const engine::Vector3 p = cell->transform().position();
        const engine::Vector2 from = Catapult();
        return std::atan2(p.x - from.x, p.y - from.y) * engine::Rad2Deg;
    }
};

TEST_F(BotAim, TheCellPredictedIsTheCellARealShotTakes) {
    struct Case {
        const char* what;
        // The aim, on the board as it stands when the case is played.
        std::function<float(const ShotPlanner&)> degrees;
        bool hitsBall;
        bool offWall;
    };
    // Either side of the first aim where the ball stops a step sooner or later and, with it,
    // takes another cell: shots so close to an edge that a fault in the sweep, the radius or the
    // walls lands one of them elsewhere.
    auto edge = [this](float from, float to, bool past) {
        return [this, from, to, past](const ShotPlanner& planner) {
            constexpr float kStep = 0.02f, kAside = 0.04f;
            // A fired ball moves 0.3 a physics step.
            constexpr float kHalfAStep = 0.15f;
            const float dir = to > from ? 1.0f : -1.0f;
            std::optional<ShotPredictor::Landing> last;
            for (float a = from; (to - a) * dir > 0; a += kStep * dir) {
                const auto finger = planner.FingerFor(Catapult(), a);
                if (!finger) continue;
                const auto l = planner.Judge(Catapult(), *finger, {&Kind(kDeer)}).landing;
                if (last && last->cell != l.cell &&
                    engine::Vector2::Distance(last->stop, l.stop) > kHalfAStep)
                    return past ? a + kAside * dir : a - (kStep + kAside) * dir;
                last = l;
            }
            ADD_FAILURE() << "no edge between " << from << " and " << to;
            return to;
        };
    };
    auto at = [](float degrees) { return [degrees](const ShotPlanner&) { return degrees; }; };
    const Case cases[] = {
        {"straight up into a ball", [this](const ShotPlanner&) { return AngleTo(2, 7); }, true,
         false},
        {"through the gap", [this](const ShotPlanner&) { return AngleTo(1, 4); }, true, false},
        {"grazing the gap's side", edge(AngleTo(1, 4), AngleTo(1, 4) - 3, true), true, false},
        {"just through it", edge(AngleTo(1, 4), AngleTo(1, 4) - 3, false), true, false},
        {"off the left wall", at(-38), true, true},
        {"off the left wall, before an edge", edge(-38, -30, false), true, true},
        {"off the left wall, past it", edge(-38, -30, true), true, true},
        {"off the right wall", at(36), true, true},
        {"up to the top border", [this](const ShotPlanner&) { return AngleTo(0, 10); }, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShootAsPredicted(c.degrees, c.hitsBall, c.offWall);
        if (HasFatalFailure()) return;
    }
}

TEST_F(BotAim, AStoneThatGivesWayIsPassedAndItsCellTaken) {
    // Stones share their kind's count of hits still taken: none left, the next touch breaks it.
    constexpr int kStone = 18;
    GameEditorBase::Instance()->itemKinds[kStone].appearBallAfterDestroyNum = 0;
    engine::Ref<BallBase> stone = Place(kStone, 1, 4);
    ShootAsPredicted([this](const ShotPlanner&) { return AngleTo(1, 4); }, true, false);
    EXPECT_FALSE(stone) << "the shot broke the stone";
}

TEST_F(BotAim, SpendsARainbowChargeWhenOnlyTheRainbowReachesTheTarget) {
    // One bear to clear: a deer cannot, a rainbow on a bear can.
    auto target = std::make_shared<TargetManager>(TargetType::ANIMAL);
    std::string error;
    ASSERT_TRUE(target->setTarget("1,1", error)) << error;
    MapManager::Instance()->targetManager = target;
    GameScene scene;
    scene.EnterScene();
    engine.Step(kFrame);
    DataManager::Instance()->setColorLamb(1);
    controller->shootball()->GetComponent<ColorManager>()->SetColor(ItemColor::DEER);
    if (auto* second = engine::FindObjectOfType<secondShoot>(); second && second->Busy())
        second->Busy()->GetComponent<ColorManager>()->SetColor(ItemColor::DEER);
    AutoPlayer bot;
    bool rainbow = false;
    engine::Subscription threw = GameController::OnThrew.Subscribe([&] {
        if (BallBase* ball = controller->shootball())
            rainbow = ball->ballData && ball->ballData->colorBoost;
    });
    for (float t = 0; t < 10 && bot.shots() == 0; t += kFrame) {
        bot.Tick();
        engine.Step(kFrame);
    }
    threw.Reset();
    const bool won = StepUntil([] { return State() == GameState::GameWinProccess; }, 5);
    scene.ExiteScene();

    ASSERT_EQ(bot.shots(), 1);
    EXPECT_TRUE(rainbow) << "the shot was the rainbow ball";
    EXPECT_EQ(DataManager::Instance()->ColorLamb(), 0) << "its charge is spent";
    EXPECT_TRUE(won) << "and it cleared the bear";
}

}  // namespace
}  // namespace game::scenario
