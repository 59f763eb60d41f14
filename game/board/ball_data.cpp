/*
 * Keeps a ball's record in step with its scene object. Setting a kind changes the sprite, animator
 * and power, and setting a cell copies its row and column. Marking the ball destroyed lets go of
 * the decorations, the cell and the object together. AddPrefab reads its template from the current
 * kind, so setItemKind has to come first. The decorations it makes go into prefabList, which
 * DestroyPrefabs and setDestroyed work from.
 */
#include "game/board/ball_data.h"

#include "engine/animation/animator_controller.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/ball_base.h"
#include "game/board/square_data.h"
#include "game/levels/game_helper.h"

namespace game {

namespace {

// With the ball at sorting order 5, an Apply decoration is drawn at 25 and a Behind one at -15.
constexpr int kDecorationOrderStep = 20;

/// The animation controller the kind's template gives its animator, if any.
std::shared_ptr<engine::AnimatorController> ControllerOf(const game::ItemKind& kind) {
    if (!kind.prefab) return nullptr;
    const auto& components = kind.prefab->root.value("components", nlohmann::json::array());
    for (const auto& component : components) {
        if (component.value("type", "") != "Animator") continue;
        auto path = component.value("controller", "");
        // The first Animator entry decides: without a path the search ends here, even if another
        // Animator follows.
        if (path.empty()) return nullptr;
        return engine::Resources::Load<engine::AnimatorController>(path);
    }
    return nullptr;
}

}  // namespace

void BallData::Init(BallBase& ball) {
    ballBase = &ball;
    shootBall = false;
    setDestroyed(false);
    tag = gameObject().tag();
}

void BallData::setItemKind(const game::ItemKind* kind) {
    // Returning early also keeps powerUp, so a power given through setPowerUp survives setting the
    // same kind again.
    if (!kind || kind == _itemKind) return;
    if (kind->itemType == ItemTypes::Simple) {
        if (auto* animator = GetComponent<engine::Animator>()) {
            // The animator stays off after the swap; playIdle switches it on for one second at a
            // time.
            animator->setEnabled(false);
            animator->controller = ControllerOf(*kind);
        }
        if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sprite = kind->sprite;
    }
    _itemKind = kind;
    powerUp = kind->powerUp;
}

void BallData::setSquareData(SquareData* cell) {
    _squareData = cell;
    // A null cell clears the reference but keeps the last row and col.
    if (cell) {
        row = cell->row;
        col = cell->col;
    }
}

void BallData::setDestroyed(bool value) {
    destroyed = value;
    auto* shape = GetComponent<engine::Collider2D>();
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (value) {
        if (shape) shape->setEnabled(false);
        if (sprite) sprite->setEnabled(true);
        DestroyPrefabs();
        // The cell must be freed before the reference is reset, since this is the record's only
        // way to reach it.
        if (auto* cell = _squareData.get()) cell->setBusy(nullptr);
        _squareData.Reset();
        engine::Destroy(gameObject());
        return;
    }
    if (shape) shape->setEnabled(true);
    // A Replace decoration stands in for the ball's own sprite, so that sprite must stay hidden.
    if (!prefabList.empty() && _itemKind &&
        _itemKind->applyingPrefab != ApplyingPrefabTypes::Replace && sprite)
        sprite->setEnabled(true);
}

void BallData::DestroyPrefabs() {
    for (auto& decoration : prefabList) engine::Destroy(decoration);
}

void BallData::AddPrefab() {
    if (!_itemKind || !_itemKind->prefab) return;
    const std::string& name = _itemKind->prefab->name();
    if (GameHelper::IsPrefabExist(name, prefabList)) return;
    auto decoration = engine::Instantiate(*_itemKind->prefab);
    if (!decoration) return;
    prefabList.push_back(decoration);
    // The duplicate check above goes by the template's name, so the instance must carry exactly
    // that name.
    decoration->setName(name);
    decoration->transform().SetParent(&transform(), false);
    decoration->transform().setLocalPosition({0, 0, 0});
    decoration->transform().setLocalScale({1, 1, 1});
    auto* own = GetComponent<engine::SpriteRenderer>();
    switch (_itemKind->applyingPrefab) {
        case ApplyingPrefabTypes::Replace:
            if (own) own->setEnabled(false);
            break;
        case ApplyingPrefabTypes::Apply:
        case ApplyingPrefabTypes::Behind: {
            auto* sprite = decoration->GetComponent<engine::SpriteRenderer>();
            if (!sprite || !own) break;
            sprite->setSortingLayerID(own->sortingLayerID());
            int step = _itemKind->applyingPrefab == ApplyingPrefabTypes::Apply
                           ? kDecorationOrderStep
                           : -kDecorationOrderStep;
            sprite->sortingOrder = own->sortingOrder + step;
            break;
        }
    }
}

void BallData::HideBallAndPrefabs() {
    for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->setEnabled(false);
}

void BallData::setOnDestroyEffectPrefab() {
    if (!_itemKind || !_itemKind->onDestroyEffect) return;
    // The effect is not parented to the ball, so it can outlive it; only position and z rotation
    // are copied.
    auto effect = engine::Instantiate(*_itemKind->onDestroyEffect, transform().position());
    if (effect) effect->transform().setEulerZ(transform().eulerZ());
}

engine::Coroutine BallData::playIdle() {
    // Held as a Ref because the animator may be destroyed during a wait, hence the test after each
    // one.
    engine::Ref<engine::Animator> animator = GetComponent<engine::Animator>();
    if (!animator) co_return;
    animator->setEnabled(false);
    while (true) {
        co_await engine::Wait::Seconds(engine::Random::Range(10, 30));
        if (destroyed || !animator) co_return;
        animator->setEnabled(true);
        animator->SetTrigger("idle");
        co_await engine::Wait::Seconds(1);
        if (!animator) co_return;
        animator->setEnabled(false);
    }
}

}  // namespace game
