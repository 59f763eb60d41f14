/*
 * Lays out a level's cells and fills them with balls. The order of calls matters: the constructor
 * prepares the cell template and the origin, a map record gives the grid size, createSquare builds
 * the cells, and creatorBallForMap then looks them up to place balls. Cells are stored row by row
 * in squarelist_, which is what GetSquare's index relies on. Map balls and launcher balls both end
 * in buildBall, which settles random colours, creates the object and hands it its stage.
 */
#include "game/board/creator_ball.h"

#include <algorithm>
#include <string>

#include "game/board/ball_base.h"
#include "game/board/board_layers.h"
#include "game/board/square_data.h"
#include "game/flow/data_manager.h"
#include "game/foundation/loader.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/game_helper.h"
#include "game/levels/map_manager.h"

namespace game {

namespace {

constexpr float kOriginShift = 0.15f;

bool IsRound() {
    return MapManager::Instance()->targetType() == TargetType::ROUND;
}

}  // namespace

creatorBall::creatorBall(engine::Transform& origin) : firstTrans(&origin) {
    boxPrefab = Loader::LoadPrefab("Objects/box");
    // Every cell made from the template takes the spacing as its scale.
    if (boxPrefab) boxPrefab->root["transform"]["scale"] = {kSpacing, kSpacing, 1};
    ballParent = engine::FindByName("BallParent");
    if (!ballParent) engine::Log::Error("creatorBall: the scene has no BallParent");
    engine::Vector3 p = origin.position();
    // createSquare shifts the origin left from wherever it stands, so starting at x = 0 is what
    // centres the board.
    origin.setPosition({0, p.y, p.z});
}

std::shared_ptr<MapData> creatorBall::loadMapData() {
    return useMapData(MapManager::Instance()->LoadMapData(DataManager::Instance()->currentLevel()));
}

std::shared_ptr<MapData> creatorBall::useMapData(std::shared_ptr<MapData> record) {
    // A null record keeps the size taken from the previous one.
    if (!record) return nullptr;
    maxCols_ = record->maxCols;
    maxRows_ = record->maxRows;
    return record;
}

void creatorBall::createSquare() {
    engine::GameObject* top = engine::FindByName("Top");
    if (!top) engine::Log::Error("createSquare: the scene has no Top");
    if (!firstTrans) return;
    // Half the width in whole columns plus the shift: 11 columns give 5 * 0.67 + 0.15 = 3.5, so an
    // origin at x = 0 moves to -3.5. The integer division makes 10 columns count as 4 steps.
    const float b = static_cast<float>((maxCols_ - 1) / 2) * kSpacing + kOriginShift;
    engine::Vector3 origin = firstTrans->position();
    origin.x -= b;
    firstTrans->setPosition(origin);
    // Top has to be in place before the cells become its children, because moving it afterwards
    // would carry them along.
    if (top && IsRound()) {
        // Top is the pivot the rotating board turns about.
        top->transform().setPosition({0, 0, 0});
        // With 11 rows this is 5 * 0.67 - 0.67 = 2.68 below the origin; adding b back to x undoes
        // the left shift, so the pivot lies on the board's middle line.
        const float down = static_cast<float>((maxRows_ - 1) / 2) * kSpacing - kSpacing;
        top->transform().setPosition({origin.x + b, origin.y - down, origin.z});
    }
    // Counted once: a scan per cell would make building quadratic in the grid's size.
    size_t cells = engine::FindGameObjectsWithTag("Mesh").size();
    for (int32_t i = 0; i < maxRows_; ++i) buildRow(i, top ? &top->transform() : nullptr, cells);
    OffGridColliders();
}

void creatorBall::buildRow(int32_t row, engine::Transform* top, size_t& cells) {
    if (!boxPrefab || !firstTrans) {
        engine::Log::Error("creatorBall: no cell template \"Objects/box\"");
        return;
    }
    // Odd rows move right by about half a cell, so each ball nests between two of the row above.
    const float o = row % 2 == 1 ? offsetStep : 0;
    for (int32_t j = 0; j < maxCols_; ++j) {
        const engine::Vector3 origin = firstTrans->position();
        auto cell = engine::Instantiate(*boxPrefab, origin);
        if (!cell) continue;
        cell->transform().setEulerZ(firstTrans->eulerZ());
        // Read before SetParent, which may rewrite the local scale to keep the world size; the
        // layout below uses it as the cell step.
        const engine::Vector3 scale = cell->transform().localScale();
        cell->transform().SetParent(top, true);
        // Row 1, column 2 lands 0.33 + 0.67 * 2 = 1.67 right of the origin and 0.67 below it.
        cell->transform().setPosition(
            {origin.x + o + scale.x * j, origin.y - scale.y * row, origin.z});
        cell->setTag("Mesh");
        // The name carries the number of cells tagged so far, this one included.
        if (cell->activeInHierarchy()) ++cells;
        cell->setName(cell->name() + std::to_string(cells));
        auto* square = cell->GetComponent<SquareData>();
        if (!square) square = cell->AddComponent<SquareData>();
        square->offset = o;
        square->row = row;
        square->col = j;
        squarelist_.emplace_back(square);
        lastRow_ = row;
    }
}

// maxRows_ is not raised, so GetSquare keeps clamping to the original grid and does not return the
// added row.
void creatorBall::addSquare() {
    const int32_t r = lastRow_ + 1;
    engine::GameObject* top = engine::FindByName("Top");
    size_t cells = engine::FindGameObjectsWithTag("Mesh").size();
    buildRow(r, top ? &top->transform() : nullptr, cells);
    lastRow_ = r;
}

void creatorBall::creatorBallForMap(const std::vector<int32_t>& map) {
    auto editor = GameEditorBase::Instance();
    if (!editor) {
        engine::Log::Error("creatorBallForMap: the scene has no item catalogue");
        return;
    }
    const auto& catalogue = editor->itemKinds;
    size_t balls = engine::FindGameObjectsWithTag("Ball").size();
    for (int32_t row = 0; row < maxRows_; ++row) {
        for (int32_t col = 0; col < maxCols_; ++col) {
            // The map is flat and row by row: with 11 columns, row 2, column 3 reads entry 3 + 2 *
            // 11 = 25.
            const size_t index = static_cast<size_t>(col + row * maxCols_);
            // A map shorter than the grid leaves the rest empty.
            const int32_t v = index < map.size() ? map[index] : 0;
            if (v <= 0 || v >= static_cast<int32_t>(catalogue.size())) continue;
            SquareData* cell = GetSquare(row, col);
            if (!cell) continue;
            BallBase* ball =
                buildBall(cell->transform().position(), &catalogue[v], row,
                          ballParent ? &ballParent->transform() : nullptr, false, balls);
            if (!ball) continue;
            // The link is made both ways: the cell knows its ball, and the ball knows which cell
            // to free when it is destroyed.
            cell->setBusy(ball);
            ball->setSquareData(cell);
        }
    }
}

bool creatorBall::drawLevelColor(ItemColor& out) {
    const auto& colors = MapManager::Instance()->colorDict();
    if (colors.empty()) {
        engine::Log::Error("createrBall: the level has no colours to draw from");
        return false;
    }
    // The draw is a key, not a position; if the dictionary lacks that key, its first colour is
    // used instead.
    const int k = engine::Random::Range(0, static_cast<int>(colors.size()));
    auto it = colors.find(k);
    out = it != colors.end() ? it->second : colors.begin()->second;
    return true;
}

BallBase* creatorBall::createrBall(engine::Vector3 pos, const ItemKind* itemKind, int32_t row,
                                   engine::Transform* parent, bool shootball) {
    // A fresh scan suits single balls; creatorBallForMap calls buildBall directly with one running
    // count to avoid a scan per ball.
    size_t balls = engine::FindGameObjectsWithTag("Ball").size();
    return buildBall(pos, itemKind, row, parent, shootball, balls);
}

BallBase* creatorBall::buildBall(engine::Vector3 pos, const ItemKind* itemKind, int32_t row,
                                 engine::Transform* parent, bool shootball, size_t& balls) {
    if (!itemKind) return nullptr;
    // Only an ordinary random entry is swapped for a coloured one; a random entry of another type
    // goes on with its own prefab.
    if (itemKind->color == ItemColor::random && itemKind->itemType == ItemTypes::Simple) {
        ItemColor color{};
        if (!drawLevelColor(color)) return nullptr;
        itemKind = GameHelper::GetItemKindByColor(color);
        if (!itemKind) {
            engine::Log::Error("createrBall: the catalogue has no ordinary ball of colour " +
                               std::string(ToString(color)));
            return nullptr;
        }
    }
    if (!itemKind->prefab) {
        engine::Log::Error("createrBall: a catalogue entry has no prefab");
        return nullptr;
    }
    auto object = engine::Instantiate(*itemKind->prefab);
    if (!object) return nullptr;
    // The depth of pos is ignored so that balls share one z. The position is set in world space
    // first, and SetParent then keeps it.
    object->transform().setPosition({pos.x, pos.y, kBallDepth});
    object->transform().SetParent(parent, true);
    object->setTag("Ball");
    // The name carries the number of balls tagged so far, this one included.
    const bool counted = object->activeInHierarchy();
    object->setName(object->name() + std::to_string(balls + (counted ? 1 : 0)));
    auto* ball = object->GetComponent<BallBase>();
    if (!ball) {
        engine::Log::Error("createrBall: " + itemKind->prefab->path + " has no BallBase");
        // Without this, a useless object tagged "Ball" would stay in the scene and be found by
        // later tag scans.
        engine::Destroy(*object);
        return nullptr;
    }
    // Counted only once the ball is accepted, so a discarded object does not use up a number.
    if (counted) ++balls;
    ball->setBallStage(shootball, row, itemKind);
    return ball;
}

BallBase* creatorBall::createrBall(engine::Vector3 pos, ItemColor color, int32_t row, bool newball,
                                   engine::Transform* parent) {
    // A board ball with a definite colour skips the draw; if the draw fails, no ball is made.
    if ((color == ItemColor::random && !newball) || newball) {
        if (!drawLevelColor(color)) return nullptr;
    }
    const ItemKind* kind = GameHelper::GetItemKindByColor(color);
    if (!kind) {
        engine::Log::Error("createrBall: the catalogue has no ordinary ball of colour " +
                           std::string(ToString(color)));
        return nullptr;
    }
    return createrBall(pos, kind, row, parent, newball);
}

SquareData* creatorBall::GetSquare(int32_t row, int32_t col) const {
    // An empty grid must be caught here, as std::clamp is undefined when its upper bound is below
    // its lower one.
    if (maxRows_ <= 0 || maxCols_ <= 0) return nullptr;
    // A place beyond the edge gives the edge cell, not null: with 11 columns, col -1 becomes 0 and
    // col 11 becomes 10.
    row = std::clamp(row, 0, maxRows_ - 1);
    col = std::clamp(col, 0, maxCols_ - 1);
    const size_t index = static_cast<size_t>(col + row * maxCols_);
    return index < squarelist_.size() ? squarelist_[index].get() : nullptr;
}

void creatorBall::switchBoxes(bool on) {
    if (IsRound()) return;
    for (const auto& cell : squarelist_) {
        // Row 0 is skipped for both on and off, so its boxes keep the state they have.
        if (!cell || cell->row <= 0 || !cell->boxCollider) continue;
        if (cell->boxCollider->enabled() != on) cell->boxCollider->setEnabled(on);
    }
}

void creatorBall::OffGridColliders() {
    switchBoxes(false);
}

void creatorBall::openGridColliders() {
    switchBoxes(true);
}

void creatorBall::connectNearBallsGlobal() {
    for (engine::GameObject* object : engine::FindGameObjectsWithTag("Ball")) {
        // Balls in launchers, in flight or falling share the tag but sit on other layers, and must
        // not get board neighbours.
        if (object->layer() != BoardLayers::Ball) continue;
        if (auto* ball = object->GetComponent<BallBase>()) ball->ConnectNearBalls();
    }
}

}  // namespace game
