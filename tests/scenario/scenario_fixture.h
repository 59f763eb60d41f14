#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/api.h"
#include "game/board/ball_base.h"
#include "game/board/creator_ball.h"
#include "game/board/game_controller.h"
#include "game/board/square_data.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/foundation/sound_controller.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/map_manager.h"
#include "game/register_components.h"
#include "tests/support/disk_store.h"
#include "tests/support/step_until.h"

namespace game::scenario {

/// The game scene of a real level on the real content, with a real settings store in a fresh
/// folder. Frames are 1/60 s of simulated time.
class ScenarioFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    /// Where a fired ball starts; below every board the levels build.
    static constexpr float kLaunchY = -4.5f;
    /// Speed of a launched ball.
    static constexpr float kShotSpeed = 15;

    ScenarioFixture() {
        RegisterComponents();
        engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
        engine::Layers::LoadFromContent();
        engine::Random::InitState(engine::Random::kDefaultSeed);
    }

    /// Loads "GameScene" on level `level` and lets the board controller build the board and
    /// move it into place; then play may begin.
    void Open(int level) {
        DataManager::Instance()->Init();
        DataManager::Instance()->setCurrentLevel(level);
        DataManager::Instance()->InitLevelData();
        // What the start scene keeps for every scene: the game state and the sound player.
        engine::GameObject* kept = engine::CreateGameObject("Kept");
        kept->AddComponent<GameEvent>();
        kept->AddComponent<SoundController>();
        engine::DontDestroyOnLoad(*kept);
        ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
        controller = GameController::Instance();
        ASSERT_TRUE(controller);
        grid = controller->creatorball();
        ASSERT_TRUE(grid);
        // The board's first move ends within two seconds.
        for (int i = 0; i < 120; ++i) engine.Step(kFrame);
        ASSERT_FALSE(engine::FindGameObjectsWithTag("Mesh").empty()) << "level " << level;
        ASSERT_FALSE(controller->levelMoving);
        SetState(GameState::GamePlaying);
    }

    /// The cell at (row, col), searched among the built cells (no clamping).
    static SquareData* Cell(int row, int col) {
        for (engine::GameObject* object : engine::FindGameObjectsWithTag("Mesh"))
            if (auto* cell = object->GetComponent<SquareData>())
                if (cell->row == row && cell->col == col) return cell;
        return nullptr;
    }
    static BallBase* BallAt(int row, int col) {
        SquareData* cell = Cell(row, col);
        return cell ? cell->Busy() : nullptr;
    }
    const ItemKind& Kind(int number) const {
        return GameEditorBase::Instance()->itemKinds[static_cast<size_t>(number)];
    }
    creatorBall& Maker() {
        if (grid) return *grid;
        // Only its ball making is used, which does not touch the origin it is given.
        if (!spareOrigin) spareOrigin = engine::CreateGameObject("ScenarioOrigin");
        if (!spareMaker) spareMaker = std::make_unique<creatorBall>(spareOrigin->transform());
        return *spareMaker;
    }
    /// Puts a ball of catalogue entry `number` on the empty cell (row, col).
    BallBase* Place(int number, int row, int col) {
        SquareData* cell = Cell(row, col);
        EXPECT_TRUE(cell) << "no cell " << row << "," << col;
        if (!cell) return nullptr;
        EXPECT_FALSE(cell->Busy()) << "cell " << row << "," << col << " is taken";
        auto* parent = engine::FindByName("BallParent");
        BallBase* ball = Maker().createrBall(cell->transform().position(), &Kind(number), row,
                                             parent ? &parent->transform() : nullptr, false);
        EXPECT_TRUE(ball);
        if (!ball) return nullptr;
        cell->setBusy(ball);
        ball->setSquareData(cell);
        Maker().connectNearBallsGlobal();
        return ball;
    }
    /// A ball of entry `number` in the launch position at height `y`, on the fired balls'
    /// layer, flying at `velocity`, with the shot in progress.
    BallBase* Fire(int number, float x, engine::Vector2 velocity, float y = kLaunchY) {
        BallBase* ball = Maker().createrBall({x, y, 0}, &Kind(number), 1, nullptr, true);
        EXPECT_TRUE(ball);
        if (!ball) return nullptr;
        EXPECT_EQ(ball->gameObject().layer(), 17);
        SetState(GameState::BlockedGame);
        if (auto* body = ball->GetComponent<engine::Rigidbody2D>()) body->velocity = velocity;
        return ball;
    }
    /// Fires straight up under the cell (row, col).
    BallBase* FireUnder(int number, int row, int col) {
        SquareData* cell = Cell(row, col);
        EXPECT_TRUE(cell) << "no cell " << row << "," << col;
        if (!cell) return nullptr;
        return Fire(number, cell->transform().position().x, {0, kShotSpeed});
    }

    static void SetState(GameState state) {
        if (auto events = GameEvent::Instance()) events->setGameStatus(state);
    }
    static GameState State() {
        auto events = GameEvent::Instance();
        return events ? events->GameStatus() : GameState::Loading;
    }
    /// Steps frames until the state is back to `GamePlaying`; false after `timeout` seconds.
    /// `eachFrame` runs after every frame.
    bool PlayTurn(float timeout = 8, const std::function<void()>& eachFrame = {}) {
        for (float t = 0; t < timeout; t += kFrame) {
            engine.Step(kFrame);
            if (eachFrame) eachFrame();
            if (State() == GameState::GamePlaying) return true;
        }
        return false;
    }
    /// Steps frames until `done` holds; false after `timeout` seconds.
    bool StepUntil(const std::function<bool()>& done, float timeout) {
        return testing_support::StepUntil(engine, done, timeout, kFrame) >= 0;
    }
    static int Score() { return DataManager::Instance()->Score(); }
    /// The catapult's ball once it has arrived there; none while it is on its way.
    BallBase* LoadedBall() const {
        BallBase* ball = controller->shootball();
        return ball && engine::Tween::CountOn(ball->gameObject()) == 0 && ball->shootball()
                   ? ball
                   : nullptr;
    }
    /// Log lines of that level holding the text.
    int Count(engine::LogLevel level, const std::string& text) const {
        return static_cast<int>(std::count_if(
            logs.lines().begin(), logs.lines().end(), [&](const engine::LogLine& line) {
                return line.level == level && line.text.find(text) != std::string::npos;
            }));
    }
    static float Now() { return engine::Time::time(); }

    // Playing with the pointer, as a player does.
    /// Waits for the catapult's ball to arrive; true when it is there.
    bool Loaded() {
        return StepUntil([this] { return LoadedBall() != nullptr; }, 3);
    }
    static engine::Vector2 Screen(engine::Vector2 world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    engine::Vector2 Catapult() const {
        const engine::Vector3 p = controller->shootball()->transform().position();
        return {p.x, p.y};
    }
    /// Presses at `world`, holds a frame, and lifts there.
    void Tap(engine::Vector2 world) {
        engine::Input::InjectMouse(Screen(world), true);
        engine.Step(kFrame);
        engine.Step(kFrame);
        engine::Input::InjectMouse(Screen(world), false);
        engine.Step(kFrame);
    }
    /// A point in the band on the straight way from the catapult to `target`.
    engine::Vector2 AimAt(engine::Vector2 target, float y = -1) const {
        const engine::Vector2 from = Catapult();
        const float t = (y - from.y) / (target.y - from.y);
        return from + (target - from) * t;
    }
    /// Fired balls still on their way (the launchers' balls stand still).
    static int Flying() {
        int n = 0;
        for (BallBase* ball : engine::FindObjectsOfType<BallBase>()) {
            auto* body = ball->GetComponent<engine::Rigidbody2D>();
            n += ball->shootball() && body && body->velocity.sqrMagnitude() > 0;
        }
        return n;
    }
    /// Board balls (tag "Ball" on the board layer).
    static int BoardBalls() {
        int n = 0;
        for (engine::GameObject* object : engine::FindGameObjectsWithTag("Ball"))
            n += object->layer() == 9;
        return n;
    }

    engine::Engine engine;
    engine::LogCapture logs;
    // The player's record on disk, as the program keeps it.
    testing_support::DiskStore store;
    engine::Ref<GameController> controller;
    // The controller's own grid builder.
    creatorBall* grid = nullptr;
    engine::Ref<engine::GameObject> spareOrigin;
    std::unique_ptr<creatorBall> spareMaker;
};

}  // namespace game::scenario
