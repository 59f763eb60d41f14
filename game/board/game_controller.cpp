/*
 * Holds the level's board builder and the combo state. Awake creates the builder and then sets up
 * the aim line. The collider methods pass through to the builder, at once or after a delay, and do
 * nothing while there is none. The combo setter picks the sound and the score multiplier together.
 */
#include "game/board/game_controller.h"

#include <algorithm>
#include <string>

#include "game/board/ball_base.h"
#include "game/board/square_data.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/shooting/draw_manager.h"

namespace game {

namespace {

constexpr int32_t kBigCombo = 6;
constexpr int32_t kBigMultiplier = 4;

}  // namespace

void GameController::Awake() {
    RezoInstanceExample<GameController>::Awake();
    renewCreatorball();
    // The aim line starts where the catapult holds the ball.
    if (auto* catapult = engine::FindByName("catapult")) {
        const engine::Vector3 p = catapult->transform().position();
        DrawManager::Instance()->Init({p.x, p.y});
    } else {
        DrawManager::Instance()->Init();
    }
}

creatorBall& GameController::renewCreatorball() {
    // The old builder is destroyed here, so references returned by earlier calls become invalid;
    // the new one starts with no cells and no size.
    creatorball_ = std::make_unique<creatorBall>(transform());
    return *creatorball_;
}

engine::Transform* GameController::ballsParent() {
    // The parent is cached, and looked up again as long as it has not been found.
    if (!BallsParent) {
        if (auto* parent = engine::FindByName("BallParent")) BallsParent = &parent->transform();
    }
    return BallsParent.get();
}

void GameController::setComboCount(int32_t value) {
    _ComboCount = value;
    if (value <= 0) {
        doubleScore = 1;
        return;
    }
    const std::string combo = PrefabPath::AUDIO_CLIP_COMBO;
    auto sound = SoundManager::Instance();
    // The clip number trails the count by one and stays within 1 to 6: counts 1 and 2 play clip 1,
    // 5 plays clip 4, 9 plays clip 6.
    if (sound) sound->PlayPlayerSound(combo + std::to_string(std::clamp(value - 1, 1, 6)));
    if (value >= kBigCombo) {
        if (sound) sound->PlayPlayerSound(combo + std::to_string(kBigMultiplier));
        // Smaller positive counts leave the multiplier as it is; only a count of 0 or less puts it
        // back to 1.
        doubleScore = kBigMultiplier;
    }
}

void GameController::DestroySingle(engine::GameObject& obj, float /*speed*/) {
    if (obj.tag() == "light") {
        if (auto sound = SoundManager::Instance())
            sound->PlayPlayerSound(PrefabPath::AUDIO_CLIP_SPARK);
    }
    if (auto* ball = obj.GetComponent<BallBase>()) ball->destroyBall(false, true);
}

void GameController::openGridCollider() {
    if (creatorball_) creatorball_->openGridColliders();
}

void GameController::OffGridCollidersAfter(double seconds) {
    StartCoroutine(offGridColliders(seconds), "offGridColliders");
}

engine::Coroutine GameController::offGridColliders(double seconds) {
    co_await engine::Wait::Seconds(seconds);
    // Read after the wait, so it acts on the builder in place by then, even if it was renewed
    // meanwhile.
    if (creatorball_) creatorball_->OffGridColliders();
}

void GameController::openColliderAroundSquare(SquareData& square) {
    for (const auto& cell : getAroundSquareData(square, 1))
        if (cell && cell->boxCollider && !cell->boxCollider->enabled())
            cell->boxCollider->setEnabled(true);
}

}  // namespace game
