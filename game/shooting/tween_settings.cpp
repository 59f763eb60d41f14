/*
 * Turns tween names from content into enum values, and a filled-in `TweenSettings` into a running
 * engine tween. The name tables and the enums in the header are tied by position alone, so a
 * change to one needs the same change to the other. `StartOn` picks the engine call by kind, then
 * applies delay and repeat to the tween it got back; the caller keeps the returned handle to stop
 * it.
 */
#include "game/shooting/tween_settings.h"

#include <array>
#include <utility>

namespace game {
namespace {

// Spelled as the enumerators are, odd spellings included. The position is the value: "RorateBy" at
// index 6 gives `Tweens::RorateBy`.
constexpr std::array<std::string_view, 15> kTweenNames = {
    "MoveAdd",   "MoveBy",   "MoveFrom",    "MoveTo",   "MoveUpdate",
    "RotateAdd", "RorateBy", "RoatateFrom", "RotateTo", "RotateUpdate",
    "ScaleAdd",  "ScaleBy",  "ScaleFrom",   "ScaleTo",  "ScaleUpdate",
};

constexpr std::array<std::string_view, 3> kLoopNames = {"none", "loop", "pingPong"};

// The match is exact and case-sensitive; on a miss `out` keeps what it held, so a caller's default
// survives.
template <class E, size_t N>
bool Lookup(const std::array<std::string_view, N>& names, std::string_view name, E& out) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return out = static_cast<E>(i), true;
    return false;
}

}  // namespace

bool FromName(std::string_view name, Tweens& out) {
    return Lookup(kTweenNames, name, out);
}

bool FromName(std::string_view name, TweenLoop& out) {
    return Lookup(kLoopNames, name, out);
}

engine::Tween TweenSettings::StartOn(engine::GameObject& object,
                                     std::function<void()> onComplete) const {
    using engine::Tween;
    const engine::Vector3 v{x, y, z};
    auto done = std::move(onComplete);
    Tween tween;
    // One case runs per call, so `done` is moved once at most. The move and scale kinds take all
    // three amounts, the turns only `z`. The three Update kinds are given no ease, so that setting
    // has no effect on them.
    switch (animation) {
        case Tweens::MoveAdd:
            tween = Tween::MoveAdd(object, v, time, ease, std::move(done));
            break;
        case Tweens::MoveBy:
            tween = Tween::MoveBy(object, v, time, ease, std::move(done));
            break;
        case Tweens::MoveFrom:
            tween = Tween::MoveFrom(object, v, time, ease, std::move(done));
            break;
        case Tweens::MoveTo:
            tween = Tween::MoveTo(object, v, time, ease, std::move(done));
            break;
        case Tweens::MoveUpdate:
            tween = Tween::MoveUpdate(object, v, time, std::move(done));
            break;
        case Tweens::RotateAdd:
            tween = Tween::RotateAdd(object, z, time, ease, std::move(done));
            break;
        case Tweens::RorateBy:
            tween = Tween::RotateBy(object, z, time, ease, std::move(done));
            break;
        case Tweens::RoatateFrom:
            tween = Tween::RotateFrom(object, z, time, ease, std::move(done));
            break;
        case Tweens::RotateTo:
            tween = Tween::RotateTo(object, z, time, ease, std::move(done));
            break;
        case Tweens::RotateUpdate:
            tween = Tween::RotateUpdate(object, z, time, std::move(done));
            break;
        case Tweens::ScaleAdd:
            tween = Tween::ScaleAdd(object, v, time, ease, std::move(done));
            break;
        case Tweens::ScaleBy:
            tween = Tween::ScaleBy(object, v, time, ease, std::move(done));
            break;
        case Tweens::ScaleFrom:
            tween = Tween::ScaleFrom(object, v, time, ease, std::move(done));
            break;
        case Tweens::ScaleTo:
            tween = Tween::ScaleTo(object, v, time, ease, std::move(done));
            break;
        case Tweens::ScaleUpdate:
            tween = Tween::ScaleUpdate(object, v, time, std::move(done));
            break;
    }
    tween.SetDelay(delay);
    // Both repeats pass -1, an endless count, so `onComplete` never runs and whatever waits on it,
    // such as the next step of a sequence, does not start.
    if (loopType == TweenLoop::loop) tween.SetLoops(-1, engine::LoopType::Restart);
    if (loopType == TweenLoop::pingPong) tween.SetLoops(-1, engine::LoopType::PingPong);
    return tween;
}

}  // namespace game
