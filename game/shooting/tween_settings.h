#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/api.h"

namespace game {

/// The tween kinds a decoration can name in content.
enum class Tweens : int32_t {
    MoveAdd,
    MoveBy,
    MoveFrom,
    MoveTo,
    MoveUpdate,
    RotateAdd,
    RorateBy,
    RoatateFrom,
    RotateTo,
    RotateUpdate,
    ScaleAdd,
    ScaleBy,
    ScaleFrom,
    ScaleTo,
    ScaleUpdate,
};
bool FromName(std::string_view name, Tweens& out);

/// How a decoration's tween repeats: once, restarting for ever, or there and back for ever.
enum class TweenLoop : int32_t { none, loop, pingPong };
bool FromName(std::string_view name, TweenLoop& out);

/// One configured tween of a decoration: its kind, the amounts (x, y, z: a point, a scale or,
/// for turns, degrees about z in `z`; whole turns for `RorateBy`), its time, ease, repeat and
/// delay.
struct TweenSettings {
    Tweens animation = Tweens::MoveTo;
    float x = 0, y = 0, z = 0;
    float time = 1;
    engine::Ease ease = engine::Ease::Linear;
    TweenLoop loopType = TweenLoop::none;
    float delay = 0;

    /// Starts the tween on `object`; `onComplete` runs when it ends (never for a loop).
    engine::Tween StartOn(engine::GameObject& object, std::function<void()> onComplete) const;

    /// The fields, for this struct and for the components that carry them flat.
    template <class T>
    static void Describe(engine::FieldList<T>& f) {
        f("animation", &TweenSettings::animation)("x", &TweenSettings::x)("y", &TweenSettings::y)(
            "z", &TweenSettings::z)("time", &TweenSettings::time)("ease", &TweenSettings::ease)(
            "loopType", &TweenSettings::loopType)("delay", &TweenSettings::delay);
    }
    static void Fields(engine::FieldList<TweenSettings>& f) { Describe(f); }
};

}  // namespace game
