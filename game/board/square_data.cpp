/*
 * Records which ball occupies a grid cell and, at the two side edges, gives that ball a shifted
 * trigger box. setBusy does the fitting before it stores the ball.
 */
#include "game/board/square_data.h"

#include "engine/render/sprite_renderer.h"
#include "game/board/ball_base.h"
#include "game/levels/map_manager.h"

namespace game {

namespace {

constexpr float kEdgeShift = 0.2f;
constexpr engine::Vector2 kEdgeSize{1.0f, 0.6f};
constexpr int kCentreSortingOrder = 100;

}  // namespace

void SquareData::Awake() {
    boxCollider = GetComponent<engine::BoxCollider2D>();
    thisName = gameObject().name();
}

void SquareData::setBusy(BallBase* ball) {
    if (ball) {
        setupCollider(*ball);
        if (ball->gameObject().name() == "centerball") {
            if (auto* sprite = ball->GetComponent<engine::SpriteRenderer>())
                sprite->sortingOrder = kCentreSortingOrder;
        }
    }
    busy = ball;
}

void SquareData::setupCollider(BallBase& ball) const {
    const int32_t maxCols = MapManager::Instance()->maxCol();
    float shift = 0;
    // With 11 columns, column 10 of an unshifted row gets +0.2 and column 0 of a shifted row gets
    // -0.2; elsewhere the ball's box stays untouched.
    if (col >= maxCols - 1 && offset == 0)
        shift = kEdgeShift;
    else if (col == 0 && offset > 0)
        shift = -kEdgeShift;
    else
        return;
    auto* box = ball.GetComponent<engine::BoxCollider2D>();
    // Added only when missing, so placing the ball again reuses its box.
    if (!box) box = ball.gameObject().AddComponent<engine::BoxCollider2D>();
    box->offset = {shift, 0};
    box->size = kEdgeSize;
    box->isTrigger = true;
}

}  // namespace game
