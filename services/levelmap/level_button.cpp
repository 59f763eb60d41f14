/*
 * Keeps one level's button in step with its state and animates it. Place sets the rest position
 * and Show the state, while Update works out the marker's bob and the button's shake as offsets
 * from stored rest positions, so repeated frames add no drift. Both run on unscaled time.
 */
#include "services/levelmap/level_button.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "services/levelmap/level_stars_view.h"

namespace services {

void LevelButton::Awake() {
    home_ = transform().localPosition();
    if (current) markerHome_ = current->transform().localPosition();
}

void LevelButton::Place(int number, engine::Vector3 localPosition) {
    number_ = number;
    home_ = localPosition;
    transform().setLocalPosition(localPosition);
}

void LevelButton::Show(bool locked, int stars, bool isCurrent) {
    locked_ = locked;
    stars_ = stars;
    current_ = isCurrent;
    if (lock) lock->SetActive(locked);
    if (current) {
        current->SetActive(isCurrent);
        current->transform().setLocalPosition(markerHome_);
    }
    bobTime_ = 0;
    for (LevelStarsView* view : gameObject().GetComponentsInChildren<LevelStarsView>(true))
        view->ShowStars(stars);
}

void LevelButton::Shake() {
    shakeLeft_ = kShakeSeconds;
}

void LevelButton::Update() {
    float dt = engine::Time::unscaledDeltaTime();
    if (current_ && current) {
        bobTime_ += dt;
        engine::Vector3 p = markerHome_;
        p.y += bobHeight * std::fabs(std::sin(bobTime_ * bobSpeed));
        current->transform().setLocalPosition(p);
    }
    if (shakeLeft_ > 0) {
        // With 0.1 s left the angle is 4.5 pi, so swing is 1 and the offset is 0.12 * 0.25 = 0.03.
        // At 0 the last factor is 0, which puts the button exactly back on home_.
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        // Dies away as it ends, three swings in all.
        float swing = std::sin((kShakeSeconds - shakeLeft_) / kShakeSeconds * 6 * 3.14159265f);
        engine::Vector3 p = home_;
        p.x += kShakeWidth * swing * (shakeLeft_ / kShakeSeconds);
        transform().setLocalPosition(p);
    }
}

}  // namespace services
