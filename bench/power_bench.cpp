// One power on a full 11 x 12 board: WATER on the middle of a row, FIRE around a ball in the
// middle of the board. The sequence is run by stepping simulated time at 60 frames a second
// until it lets go of the turn; the benchmark reports the CPU time of those frames. The same
// number of frames stepped on the same board with no power running is reported beside it, so
// that the effect's own cost is the difference. Board building is not timed.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/full_board.h"
#include "engine/api.h"
#include "game/board/ball_base.h"
#include "game/board/creator_ball.h"
#include "game/board/game_controller.h"
#include "game/board/square_data.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/foundation/loader.h"
#include "game/foundation/sound_controller.h"
#include "game/levels/map_manager.h"
#include "game/register_components.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Far longer than any power takes; a power that does not end is reported as an error.
constexpr int kMostFrames = 600;
// The centre: the middle of row 6 (unshifted), so that both shapes lie inside the board.
constexpr int kCentreRow = 6;
constexpr int kCentreCol = 5;

// The board controller without its turn cycle: the benchmark builds the board itself.
class BoardOnlyController : public game::GameController {
public:
    void Start() override {}
    void Update() override {}
};

struct Board {
    engine::Engine engine;
    engine::Ref<game::GameController> controller;
    engine::Ref<game::BallBase> centre;
};

// The board's scene objects, the catalogue, the game state and the sound player, and the full
// board built by the controller's own grid builder.
std::unique_ptr<Board> MakeBoard(const std::string& level) {
    auto board = std::make_unique<Board>();
    game::RegisterComponents();
    engine::Layers::LoadFromContent();
    engine::Random::InitState(engine::Random::kDefaultSeed);
    game::DataManager::Instance()->Init();
    game::DataManager::Instance()->InitLevelData();
    if (!game::Loader::InstantilGameObject("Prefabs/Other/GameEditorBase")) return nullptr;
    engine::GameObject* top = engine::CreateGameObject("Top");
    engine::CreateGameObject("BallParent", &top->transform());
    engine::GameObject* kept = engine::CreateGameObject("Kept");
    kept->AddComponent<game::GameEvent>();
    kept->AddComponent<game::SoundController>();
    auto* maps = game::MapManager::Instance();
    maps->targetManager.reset();
    auto record = maps->processGameDataFromString(level);
    if (!record) return nullptr;
    maps->mapData = record;
    board->controller = engine::CreateGameObject("Board")->AddComponent<BoardOnlyController>();
    board->controller->transform().setPosition({0, 4, 0});
    game::creatorBall& grid = board->controller->renewCreatorball();
    grid.useMapData(record);
    grid.createSquare();
    grid.creatorBallForMap(maps->map());
    grid.connectNearBallsGlobal();
    // The sound player makes its channels on the first frame.
    board->engine.Step(kFrame);
    game::SquareData* cell = grid.GetSquare(kCentreRow, kCentreCol);
    board->centre = cell ? cell->Busy() : nullptr;
    if (!board->centre) return nullptr;
    game::GameEvent::Instance()->setGameStatus(game::GameState::BlockedGame);
    return board;
}

// Sets off the power (none: nothing) and steps until the sequence lets go of the turn, or for
// `frames` frames when no power runs. Returns the frames stepped, -1 for a power that does not
// end.
int Play(Board& board, game::Powerups power, int frames) {
    int n = 0;
    if (power == game::Powerups::NONE) {
        for (; n < frames; ++n) board.engine.Step(kFrame);
        return n;
    }
    board.centre->excutePower(power, board.centre.get(), {});
    while (n < kMostFrames && board.controller->turnHolds() > 0) {
        board.engine.Step(kFrame);
        ++n;
    }
    return n < kMostFrames ? n : -1;
}

// One timed run on a fresh board; -1 when the board was not built or the power did not end.
int TimedRun(benchmark::State& state, const std::string& level, game::Powerups power, int frames) {
    state.PauseTiming();
    auto board = MakeBoard(level);
    state.ResumeTiming();
    const int n = board ? Play(*board, power, frames) : -1;
    state.PauseTiming();
    board.reset();
    state.ResumeTiming();
    return n;
}

void PowerOnAFullBoard(benchmark::State& state, game::Powerups power) {
    const std::string level = bench::FullBoard("1/1/1/1");
    int frames = 0;
    for (auto _ : state) {
        frames = TimedRun(state, level, power, 0);
        if (frames < 0) {
            state.SkipWithError("the board was not built, or the power did not end");
            break;
        }
    }
    state.counters["frames"] = frames;
}

void BM_WaterOnAFullBoard(benchmark::State& state) {
    PowerOnAFullBoard(state, game::Powerups::WATER);
}
BENCHMARK(BM_WaterOnAFullBoard)->Unit(benchmark::kMillisecond);

void BM_FireOnAFullBoard(benchmark::State& state) {
    PowerOnAFullBoard(state, game::Powerups::FIRE);
}
BENCHMARK(BM_FireOnAFullBoard)->Unit(benchmark::kMillisecond);

// The same full board stepped, with nothing set off, for as many frames as the power given
// takes (counted on a run that is not timed).
void BM_FramesWithoutAPower(benchmark::State& state) {
    const std::string level = bench::FullBoard("1/1/1/1");
    const auto power = static_cast<game::Powerups>(state.range(0));
    auto counted = MakeBoard(level);
    const int frames = counted ? Play(*counted, power, 0) : -1;
    counted.reset();
    if (frames < 0) {
        state.SkipWithError("the board was not built, or the power did not end");
        return;
    }
    for (auto _ : state) {
        if (TimedRun(state, level, game::Powerups::NONE, frames) < 0) {
            state.SkipWithError("the board was not built");
            break;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_FramesWithoutAPower)
    ->ArgName("power")
    ->Arg(static_cast<int>(game::Powerups::WATER))
    ->Arg(static_cast<int>(game::Powerups::FIRE))
    ->Unit(benchmark::kMillisecond);

}  // namespace
