#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/ref.h"

namespace services {

/// One level on the map: a world object (sprites, not an interface element), placed by the
/// map. Shows a lock while the level is locked, marks the current level with a bobbing marker,
/// hands its star count to the star views inside it, and shakes when a locked level is tapped.
class LevelButton : public engine::Behaviour {
public:
    /// Shown while the level is locked.
    engine::Ref<engine::GameObject> lock;
    /// Shown on the current level only; bobs up and down.
    engine::Ref<engine::GameObject> current;
    /// How far (world units) and how fast (per second) the marker bobs.
    float bobHeight = 0.15f;
    float bobSpeed = 4;

    /// How long (seconds) and how wide (world units) a tapped locked level shakes.
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kShakeWidth = 0.12f;

    /// Puts the button at its place on the map, for level `number`.
    void Place(int number, engine::Vector3 localPosition);
    /// Shows the level's state: locked or open, its stars, and whether it is the current one.
    void Show(bool locked, int stars, bool isCurrent);
    /// A short shake, the answer to a tap on a locked level.
    void Shake();

    int number() const { return number_; }
    bool locked() const { return locked_; }
    int stars() const { return stars_; }
    bool isCurrent() const { return current_; }
    bool shaking() const { return shakeLeft_ > 0; }
    /// Where the map put it, in the map's space (the shake moves it around this place).
    engine::Vector3 home() const { return home_; }

    void Awake() override;
    void Update() override;

    static void Fields(engine::FieldList<LevelButton>& f) {
        f("lock", &LevelButton::lock)("current", &LevelButton::current)(
            "bobHeight", &LevelButton::bobHeight)("bobSpeed", &LevelButton::bobSpeed);
    }

private:
    int number_ = 0;
    bool locked_ = false;
    int stars_ = 0;
    bool current_ = false;
    float shakeLeft_ = 0;
    float bobTime_ = 0;
    engine::Vector3 home_;
    engine::Vector3 markerHome_;
};

}  // namespace services
