// One whole turn on a full 11 x 12 board, in simulated time: the ball flies, lands beside two
// of its colour, the three clear one by one and the end of the turn checks every cluster for
// its hold on the top row. Reports CPU time per turn; board building is not timed.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/full_board.h"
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

namespace {

constexpr int kFullRows = bench::kFullBoardRows;
constexpr int kDeer = 4;
constexpr float kFrame = 1.0f / 60.0f;
// Far longer than a turn takes; a turn that does not end is reported as an error.
constexpr int kMostFrames = 600;

struct Board {
    engine::Engine engine;
    std::unique_ptr<game::creatorBall> grid;
    engine::Ref<game::BallBase> shot;
};

// The game scene with the board built as its controller builds it, and a deer flying up
// under the cell between the two deer.
std::unique_ptr<Board> MakeBoard(const std::string& level) {
    auto board = std::make_unique<Board>();
    game::RegisterComponents();
    engine::Layers::LoadFromContent();
    engine::Random::InitState(engine::Random::kDefaultSeed);
    game::DataManager::Instance()->Init();
    game::DataManager::Instance()->InitLevelData();
    auto* maps = game::MapManager::Instance();
    // The game scene holds no game state or sound player: the start scene keeps them for it.
    engine::GameObject* kept = engine::CreateGameObject("Kept");
    kept->AddComponent<game::GameEvent>();
    kept->AddComponent<game::SoundController>();
    engine::DontDestroyOnLoad(*kept);
    if (!engine::SceneManager::LoadScene("GameScene")) return nullptr;
    auto record = maps->processGameDataFromString(level);
    if (!record) return nullptr;
    maps->mapData = record;
    auto controller = game::GameController::Instance();
    if (!controller) return nullptr;
    board->engine.Step(kFrame);
    board->grid = std::make_unique<game::creatorBall>(controller->transform());
    board->grid->useMapData(record);
    board->grid->createSquare();
    board->grid->creatorBallForMap(maps->map());
    board->grid->connectNearBallsGlobal();

    game::SquareData* below = board->grid->GetSquare(kFullRows, 1);
    const auto& kind = game::GameEditorBase::Instance()->itemKinds[kDeer];
    const float x = below->transform().position().x;
    board->shot = board->grid->createrBall({x, -4.5f, 0}, &kind, 1, nullptr, true);
    if (!board->shot) return nullptr;
    game::GameEvent::Instance()->setGameStatus(game::GameState::BlockedGame);
    board->shot->GetComponent<engine::Rigidbody2D>()->velocity = {0, 15};
    return board;
}

void BM_WholeTurnOnAFullBoard(benchmark::State& state) {
    // The two deer at the bottom left are the only ones.
    const std::string level = bench::FullBoard("0/0/0/0", kDeer);
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = MakeBoard(level);
        if (!board) {
            state.SkipWithError("the game scene or the board could not be built");
            break;
        }
        state.ResumeTiming();
        int n = 0;
        while (n < kMostFrames &&
               game::GameEvent::Instance()->GameStatus() != game::GameState::GamePlaying) {
            board->engine.Step(kFrame);
            ++n;
        }
        state.PauseTiming();
        frames += n;
        const bool ended = n < kMostFrames;
        board.reset();
        state.ResumeTiming();
        if (!ended) {
            state.SkipWithError("the turn did not end within 10 s of game time");
            break;
        }
    }
    state.counters["frames_per_turn"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeTurnOnAFullBoard)->Unit(benchmark::kMillisecond);

}  // namespace
