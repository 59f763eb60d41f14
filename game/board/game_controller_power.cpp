#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/board/square_data.h"
#include "game/foundation/collection_extensions.h"
#include "game/foundation/loader.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"

namespace game {

namespace {

using BallList = std::vector<engine::Ref<BallBase>>;
using CellList = std::vector<engine::Ref<SquareData>>;

constexpr const char* kBoom = "Prefabs/Effects/boom";
constexpr const char* kIce = "Objects/Ice_effect";
constexpr const char* kLeaf = "Prefabs/Effects/leafeffect_begin";

// Explosion: a cell every 0.01 s, each boom left 1.1 s, then three booms 0.1 s apart.
constexpr double kBoomGap = 0.01;
constexpr float kBoomLife = 1.1f;
constexpr int kBoomSounds = 3;
constexpr double kBoomSoundGap = 0.1;
// Ice: shown on the first ball, then on two at a time 0.15 s apart; 0.6 s later the balls
// shatter 0.02 s apart.
constexpr double kIceGap = 0.15;
constexpr double kIceHold = 0.6;
constexpr double kShatterGap = 0.02;
// Leaves: one ball every 0.5 s, then one hit every 0.5 s.
constexpr double kLeafGap = 0.5;
// Effects are drawn above the ball they cover.
constexpr int kAboveBall = 20;
// Rows 0 and 1 hang from the top: a gap there does not end the upward line.
constexpr int32_t kLastSidewaysRow = 1;

// The ball's cell, none once it has left the board.
const SquareData* CellOf(const BallBase& ball) {
    return ball.destroyed() ? nullptr : ball.squareData();
}

// Gone, or falling from the board: nothing a power still acts on.
bool Gone(const engine::Ref<BallBase>& ball) {
    return !ball || ball->destroyed() || ball->falling;
}

// The ball standing on the cell, none when it is free.
BallBase* OnCell(const SquareData* cell) {
    BallBase* ball = cell ? cell->Busy() : nullptr;
    return ball && !ball->destroyed() && !ball->falling ? ball : nullptr;
}

// The cell at (row, col), both clamped to the rows built so far. Rows added below the level's
// own grid are reached too: a power centred there acts where the ball is.
SquareData* GridCell(const creatorBall* grid, int32_t row, int32_t col) {
    if (!grid || grid->maxCols() <= 0) return nullptr;
    const auto& cells = grid->squarelist();
    const int32_t cols = grid->maxCols();
    const int32_t rows = static_cast<int32_t>(cells.size()) / cols;
    if (rows <= 0) return nullptr;
    const size_t at =
        static_cast<size_t>(std::clamp(col, 0, cols - 1) + std::clamp(row, 0, rows - 1) * cols);
    return cells[at].get();
}

int SortingOrderOf(const BallBase& ball) {
    auto* sprite = ball.GetComponent<engine::SpriteRenderer>();
    return sprite ? sprite->sortingOrder : 0;
}

// Draws every part of the effect above the ball.
void DrawAbove(engine::GameObject& effect, const BallBase& ball) {
    const int order = SortingOrderOf(ball) + kAboveBall;
    for (engine::Renderer* renderer : effect.GetComponentsInChildren<engine::Renderer>(true))
        renderer->sortingOrder = order;
}

void PlayPlayerSound(const char* clip) {
    if (auto sound = SoundManager::Instance()) sound->PlayPlayerSound(clip);
}

}  // namespace

std::vector<engine::Ref<SquareData>> GameController::getAroundBalls(const BallBase& ball,
                                                                    int32_t radius) const {
    const SquareData* cell = CellOf(ball);
    return cell ? getAroundSquareData(*cell, radius) : CellList{};
}

std::vector<engine::Ref<SquareData>> GameController::getAroundSquareData(
    const SquareData& squareData, int32_t radius) const {
    CellList around;
    if (radius < 0) return around;
    const bool shifted = squareData.offset > 0;
    for (int32_t k = 0; k <= 2 * radius; ++k) {
        const int32_t row = squareData.row - radius + k;
        const int32_t d = std::abs(k - radius);
        const int32_t width = 2 * radius + 1 - d;
        // A shifted row's neighbours above and below stand half a cell further right.
        const int32_t start = squareData.col - radius + (shifted ? (d + 1) / 2 : d / 2);
        for (int32_t col = start; col < start + width; ++col) {
            SquareData* cell = GridCell(creatorball_.get(), row, col);
            if (cell && !CollectionExtensions::Holds(around, cell)) around.emplace_back(cell);
        }
    }
    return around;
}

std::vector<engine::Ref<BallBase>> GameController::getLineBalls(const BallBase& ball) const {
    BallList line;
    const SquareData* centre = CellOf(ball);
    if (!centre || !creatorball_) return line;
    for (int32_t col = 0; col < creatorball_->maxCols(); ++col) {
        BallBase* occupant = OnCell(GridCell(creatorball_.get(), centre->row, col));
        if (occupant && !CollectionExtensions::Holds(line, occupant)) line.emplace_back(occupant);
    }
    const engine::Vector3 from = ball.transform().position();
    auto distance = [from](const engine::Ref<BallBase>& b) {
        const engine::Vector3 d = b->transform().position() - from;
        return d.x * d.x + d.y * d.y;
    };
    // Stable: of two balls at the same distance the left one comes first.
    std::stable_sort(line.begin(), line.end(),
                     [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    return line;
}

std::vector<engine::Ref<BallBase>> GameController::getUpLine(const BallBase& ball,
                                                             int32_t radius) const {
    BallList line;
    const SquareData* centre = CellOf(ball);
    if (!centre || !creatorball_) return line;
    const int32_t col = centre->col;
    for (int32_t row = centre->row; row > centre->row - radius; --row) {
        // Rows above row 0 repeat row 0 and add nothing new.
        const int32_t at = std::max(row, 0);
        BallBase* taken = OnCell(GridCell(creatorball_.get(), at, col));
        if (!taken && at > kLastSidewaysRow) break;
        if (!taken) {
            for (int32_t c = std::max(col - 1, 0); c < creatorball_->maxCols() && !taken; ++c)
                taken = OnCell(GridCell(creatorball_.get(), at, c));
            if (!taken) break;
        }
        if (!CollectionExtensions::Holds(line, taken)) line.emplace_back(taken);
    }
    return line;
}

void GameController::destAroundBall(std::vector<engine::Ref<SquareData>> aroundBalls,
                                    bool firePower) {
    StartCoroutine(excuteAroundBall(std::move(aroundBalls), firePower), "excuteAroundBall");
}

void GameController::destroyLineBall(std::vector<engine::Ref<BallBase>> lineballs,
                                     bool waterpower) {
    if (lineballs.empty()) {
        // Nothing to freeze; the shot's turn still has to end.
        EndTurn();
        return;
    }
    StartCoroutine(excuteLineBall(std::move(lineballs), waterpower), "excuteLineBall");
}

void GameController::destroyUpLineBall(std::vector<engine::Ref<BallBase>> uplineballs,
                                       bool leafPower) {
    StartCoroutine(excuteUplineBall(std::move(uplineballs), leafPower), "excuteUplineBall");
}

engine::Coroutine GameController::excuteAroundBall(std::vector<engine::Ref<SquareData>> aroundBall,
                                                   bool firePower) {
    const TurnHold hold = HoldTurn();
    for (const auto& cell : aroundBall) {
        if (firePower) co_await engine::Wait::Seconds(kBoomGap);
        // Cells emptied meanwhile are passed over.
        if (!cell) continue;
        engine::Ref<engine::GameObject> boom;
        if (firePower)
            boom = Loader::InstantilGameObject(kBoom, nullptr, cell->transform().position());
        if (BallBase* ball = OnCell(cell.get())) ball->destroyBall(true, false);
        if (boom) engine::Destroy(*boom, kBoomLife);
    }
    if (firePower) {
        for (int i = 0; i < kBoomSounds; ++i) {
            co_await engine::Wait::Seconds(kBoomSoundGap);
            PlayPlayerSound(PrefabPath::AUDIO_CLIP_BOOM);
        }
    }
    EndTurn();
}

engine::Coroutine GameController::excuteLineBall(std::vector<engine::Ref<BallBase>> lineballs,
                                                 bool waterpower) {
    const TurnHold hold = HoldTurn();
    std::vector<engine::Ref<engine::GameObject>> ice;
    if (waterpower) {
        for (size_t i = 0; i < lineballs.size(); ++i) {
            const engine::Ref<BallBase>& ball = lineballs[i];
            if (!Gone(ball)) {
                engine::Ref<engine::GameObject> effect =
                    Loader::InstantilGameObject(kIce, nullptr, ball->transform().position());
                if (effect) {
                    DrawAbove(*effect, *ball);
                    effect->transform().SetParent(&ball->transform(), true);
                    ice.push_back(effect);
                }
                PlayPlayerSound(PrefabPath::AUDIO_CLIP_ICE);
            }
            // The first ball alone, then two at a time: the pattern keeps its beat even where a
            // ball has gone meanwhile.
            if (i % 2 == 0) co_await engine::Wait::Seconds(kIceGap);
        }
        co_await engine::Wait::Seconds(kIceHold);
    }
    for (const auto& ball : lineballs) {
        if (Gone(ball)) continue;
        ball->destroyBall(true, false);
        if (!waterpower) continue;
        PlayPlayerSound(PrefabPath::AUDIO_CLIP_ICEBREAK);
        co_await engine::Wait::Seconds(kShatterGap);
    }
    for (const auto& effect : ice)
        if (effect) engine::Destroy(*effect);
    EndTurn();
}

engine::Coroutine GameController::excuteUplineBall(std::vector<engine::Ref<BallBase>> balls,
                                                   bool leafPower) {
    const TurnHold hold = HoldTurn();
    // Each ball with its leaves, in the order of the line.
    std::vector<std::pair<engine::Ref<BallBase>, engine::Ref<engine::GameObject>>> covered;
    for (const auto& ball : balls) {
        if (Gone(ball)) continue;
        ball->setEnabled(false);
        engine::Ref<engine::GameObject> leaves;
        if (leafPower) {
            leaves = Loader::InstantilGameObject(kLeaf, nullptr, ball->transform().position());
            if (leaves) DrawAbove(*leaves, *ball);
            PlayPlayerSound(PrefabPath::AUDIO_CLIP_LEAF);
        }
        covered.emplace_back(ball, leaves);
        if (leafPower) co_await engine::Wait::Seconds(kLeafGap);
    }
    for (const auto& [ball, leaves] : covered) {
        if (leaves) {
            leaves->SetActive(false);
            engine::Destroy(*leaves);
        }
        if (Gone(ball)) continue;
        ball->destroyBall(false, false);
        if (leafPower) co_await engine::Wait::Seconds(kLeafGap);
    }
    EndTurn();
}

}  // namespace game
