/*
 * Builds the map's sprites and buttons once, then turns each frame's input into camera movement or
 * a tap. Start builds, shows the stored progress and centres the camera; Update then runs the
 * pointer, the wheel and the glide. Drag, wheel, glide and centring all move the camera through
 * ScrollTo, which holds it within the map's ends. The pointer step measures velocity_, and Glide
 * spends it once finger_ is free. Progress is read from the engine's settings and never written
 * here.
 */
#include "services/levelmap/level_map.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/objects.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "services/levelmap/level_button.h"
#include "services/levelmap/level_key.h"
#include "services/levelmap/level_reached.h"

namespace services {
namespace {

constexpr float kPi = 3.14159265f;
// Below this speed (world units per second) a glide has ended.
constexpr float kStopSpeed = 0.05f;
// How much of a frame's drag speed is kept against the earlier ones: smooths a shaky finger.
constexpr float kVelocityBlend = 0.6f;

engine::SpriteRenderer* AddSprite(engine::Transform& parent, const std::string& name,
                                  const std::shared_ptr<engine::Sprite>& sprite, engine::Vector3 at,
                                  int order) {
    engine::GameObject* o = engine::CreateGameObject(name, &parent);
    o->transform().setLocalPosition(at);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return r;
}

}  // namespace

// With 6 levels per swing and amplitude 2.2, level 2 (along 1) sits at 2.2 * sin(60 degrees),
// about 1.9, and level 4 (along 3) is back in the middle. A swing of 0 or less gives a straight
// path.
float LevelMap::PathX(float along) const {
    if (levelsPerSwing <= 0) return 0;
    return pathAmplitude * std::sin(along * 2 * kPi / levelsPerSwing);
}

engine::Vector3 LevelMap::LevelPosition(int number) const {
    float along = static_cast<float>(number - 1);
    return {PathX(along), firstLevelY + along * levelSpacing, 0};
}

float LevelMap::bottom() const {
    return transform().position().y + firstLevelY - bottomMargin;
}

float LevelMap::top() const {
    // An empty map is measured as if it had one level, so its top stays above its bottom with the
    // default margins.
    float last = static_cast<float>(std::max(levelCount, 1) - 1);
    return transform().position().y + firstLevelY + last * levelSpacing + topMargin;
}

LevelButton* LevelMap::button(int number) const {
    if (number < 1 || number > levelsCount()) return nullptr;
    return buttons_[number - 1].get();
}

void LevelMap::Start() {
    // Build comes first: Refresh walks the buttons it makes, and it also corrects a negative
    // levelCount.
    Build();
    Refresh();
    CentreOn(currentLevel());
}

void LevelMap::Build() {
    if (built_) return;
    built_ = true;
    if (levelCount < 0) {
        engine::Log::Error("LevelMap: " + std::to_string(levelCount) +
                           " levels cannot be shown; the map is empty");
        levelCount = 0;
    }
    BuildBackground();
    BuildPath();
    BuildButtons();
}

void LevelMap::BuildBackground() {
    const engine::Vector2 size = background ? background->worldSize() : engine::Vector2{};
    // A sprite of zero height would never advance y, and the loop below would not end.
    if (size.x > 0 && size.y > 0) {
        engine::GameObject* holder = engine::CreateGameObject("Background", &transform());
        // bottom() and top() are world heights, while the tiles are children of the map, so the
        // map's own height is taken off.
        const float from = bottom() - transform().position().y;
        const float to = top() - transform().position().y;
        int i = 0;
        for (float y = from; y < to; y += size.y)
            // A mirrored copy either side: the edges meet their own mirror image, so the meadow
            // runs on without a seam however wide the screen is.
            for (int column = -kBackgroundSideTiles; column <= kBackgroundSideTiles; ++column) {
                engine::SpriteRenderer* tile = AddSprite(
                    holder->transform(), "Tile" + std::to_string(i++), background,
                    {static_cast<float>(column) * size.x, y + size.y * 0.5f, 0}, kBackgroundOrder);
                // In C++ -1 % 2 is -1, so the test is against 0; comparing with 1 would leave the
                // left column unflipped.
                tile->flipX = column % 2 != 0;
            }
    }
    if (decorations.empty() || decorationSpacing <= 0) return;
    engine::GameObject* holder = engine::CreateGameObject("Decorations", &transform());
    int i = 0;
    float from = bottom() - transform().position().y + decorationSpacing * 0.5f;
    for (float y = from; y < top() - transform().position().y; y += decorationSpacing, ++i) {
        // Away from the path: on the side it is not on at that height, a little farther out on
        // every third one so that they do not stand in a row.
        float along = (y - firstLevelY) / levelSpacing;
        float pathX = PathX(along);
        // Near the middle neither side is clear of the path, so the sides alternate. Elsewhere,
        // with pathX 1.9 and i = 4, side is -1 and x is 1.9 - 3.0 = -1.1.
        float side = std::fabs(pathX) < 0.3f ? (i % 2 ? 1.0f : -1.0f) : (pathX > 0 ? -1.0f : 1.0f);
        float x = pathX + side * (2.4f + static_cast<float>(i % 3) * 0.6f);
        const auto& sprite = decorations[static_cast<size_t>(i) % decorations.size()];
        AddSprite(holder->transform(), "Decoration" + std::to_string(i), sprite, {x, y, 0},
                  kDecorationOrder);
    }
}

void LevelMap::BuildPath() {
    if (!pathDot || dotsBetween <= 0 || levelCount < 2) return;
    engine::GameObject* holder = engine::CreateGameObject("Path", &transform());
    int i = 0;
    for (int level = 1; level < levelCount; ++level)
        for (int d = 1; d <= dotsBetween; ++d) {
            // Dividing by dotsBetween + 1 keeps dots off the buttons: 3 dots fall at 1/4, 2/4 and
            // 3/4 of the gap.
            float along = static_cast<float>(level - 1) + static_cast<float>(d) / (dotsBetween + 1);
            AddSprite(holder->transform(), "Dot" + std::to_string(i++), pathDot,
                      {PathX(along), firstLevelY + along * levelSpacing, 0}, kPathOrder);
        }
}

void LevelMap::BuildButtons() {
    if (levelCount == 0) return;
    if (!levelButton) {
        engine::Log::Error("LevelMap: no level button template; the map shows no levels");
        return;
    }
    for (int n = 1; n <= levelCount; ++n) {
        // Named before it is made, so that what reads the name as it wakes sees the number.
        engine::Template named = *levelButton;
        named.root["name"] = "Level" + std::to_string(n);
        engine::Ref<engine::GameObject> made = engine::Instantiate(named, &transform());
        if (!made) continue;
        LevelButton* b = made->GetComponent<LevelButton>();
        if (!b) b = made->AddComponent<LevelButton>();
        b->Place(n, LevelPosition(n));
        buttons_.emplace_back(b);
    }
}

int LevelMap::StarsOf(int number) const {
    return engine::Engine::current().settings().GetInt(LevelKey(starsKey, number), 0);
}

// Looks only at the level just before, so stars on level 5 open level 6 even if level 4 has none.
bool LevelMap::IsLocked(int number) const {
    return number > 1 && StarsOf(number - 1) <= 0;
}

int LevelMap::currentLevel() const {
    int stored = engine::Engine::current().settings().GetInt(currentLevelKey, 1);
    // The inner max keeps the upper bound from falling below 1, which std::clamp does not allow. A
    // stored 12 on a map of 10 levels gives 10.
    return std::clamp(stored, 1, std::max(levelCount, 1));
}

// Update does not read progress again, so a change to the stored stars or current level shows only
// after a call to this.
void LevelMap::Refresh() {
    int current = currentLevel();
    for (int n = 1; n <= levelsCount(); ++n)
        if (LevelButton* b = button(n)) b->Show(IsLocked(n), StarsOf(n), n == current);
}

float LevelMap::scroll() const {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->transform().position().y : 0;
}

void LevelMap::ScrollTo(float y) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    float half = camera->orthographicSize;
    // The limits are for the camera's centre, half a view inside each end: a map from -8 to 21.8
    // with a half height of 5 allows -3 to 16.8.
    float lo = bottom() + half, hi = top() - half;
    // A map lower than the view stays in its middle.
    y = lo > hi ? (lo + hi) * 0.5f : std::clamp(y, lo, hi);
    engine::Vector3 p = camera->transform().position();
    camera->transform().setPosition({p.x, y, p.z});
}

void LevelMap::CentreOn(int number) {
    ScrollTo(transform().TransformPoint(LevelPosition(number)).y);
}

void LevelMap::Update() {
    float dt = engine::Time::unscaledDeltaTime();
    HandlePointer(dt);
    HandleWheel();
    // Runs after the pointer step, so a press stops the glide in its own frame and a release can
    // start one in its own.
    if (finger_ < 0) Glide(dt);
}

void LevelMap::OnDisable() {
    // Drops the press and the glide, so that a map enabled again does not go on with either.
    finger_ = -1;
    dragging_ = false;
    velocity_ = 0;
}

void LevelMap::HandlePointer(float dt) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (finger_ < 0) {
        if (engine::Input::touchCount() == 0) return;
        engine::Touch t = engine::Input::GetTouch(0);
        if (t.phase != engine::TouchPhase::Began) return;
        finger_ = t.fingerId;
        // Decided once, at the press: a finger that slides off a panel onto the map still does not
        // scroll it.
        ignored_ = engine::EventSystem::IsPointerOverGameObject();
        dragging_ = false;
        pressAt_ = t.position;
        pressScroll_ = scroll();
        velocity_ = 0;
        return;
    }
    const engine::Touch* followed = nullptr;
    // Looked up by id, since the finger's place in the list may change as others come and go.
    for (const engine::Touch& t : engine::Input::touches())
        if (t.fingerId == finger_) followed = &t;
    if (!followed) {
        finger_ = -1;
        dragging_ = false;
        return;
    }
    engine::Touch t = *followed;
    bool lifted = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    if (!ignored_) {
        // Stays set until the press ends, so a finger that returns to where it started still makes
        // no tap.
        if (!dragging_ && (t.position - pressAt_).magnitude() > dragThreshold) dragging_ = true;
        if (dragging_) {
            float before = scroll();
            // Measured from the press rather than the last frame, so no error builds up. The minus
            // sign makes the map follow the finger: at 0.01 units per pixel, 100 pixels up lowers
            // the camera by 1.
            ScrollTo(pressScroll_ - (t.position.y - pressAt_.y) * camera->unitsPerPixel());
            // A lift comes where the finger last was: it would read as a stop.
            if (dt > 0 && !lifted) {
                // Uses the distance the camera really moved, so pulling against an end reads as
                // speed 0 and leaves little to glide on.
                float seen = (scroll() - before) / dt;
                velocity_ = velocity_ + (seen - velocity_) * kVelocityBlend;
            }
        }
        // A cancelled touch ends the press without a tap.
        if (lifted && !dragging_ && t.phase == engine::TouchPhase::Ended) Tap(t.position);
    }
    if (lifted) {
        finger_ = -1;
        dragging_ = false;
        if (ignored_) velocity_ = 0;
    }
}

void LevelMap::HandleWheel() {
    float notches = engine::Input::mouseScrollDelta().y;
    // A wheel turned over a panel is the panel's.
    if (notches == 0 || engine::EventSystem::IsPointerOverGameObject()) return;
    // Without this a running glide would go on pulling the camera after the wheel step.
    velocity_ = 0;
    ScrollTo(scroll() + notches * wheelStep);
}

void LevelMap::Glide(float dt) {
    if (velocity_ == 0 || dt <= 0) return;
    float before = scroll();
    ScrollTo(before + velocity_ * dt);
    // The power of dt makes the slowing independent of frame rate: two steps of 0.5 s keep 0.367
    // each, together the same 0.135 as one step of 1 s.
    velocity_ *= std::pow(decelerationRate, dt);
    // An end reached stops the glide at once.
    if (std::fabs(velocity_) < kStopSpeed || scroll() == before) velocity_ = 0;
}

void LevelMap::Tap(engine::Vector2 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    LevelButton* nearest = nullptr;
    // Starting at the radius rejects farther buttons; each hit then narrows it, so the nearest
    // button wins where circles overlap.
    float best = buttonRadius;
    for (const engine::Ref<LevelButton>& b : buttons_) {
        if (!b || !b->gameObject().activeInHierarchy()) continue;
        // Measured to the rest position, so a shaking button's tap area stays still.
        engine::Vector3 at = transform().TransformPoint(b->home());
        float d = engine::Vector2{world.x - at.x, world.y - at.y}.magnitude();
        if (d <= best) {
            best = d;
            nearest = b.get();
        }
    }
    if (!nearest) return;
    if (nearest->locked()) {
        nearest->Shake();
        return;
    }
    LevelReached::Raise(nearest->number());
}

}  // namespace services
