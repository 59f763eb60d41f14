/*
 * Animates an object's position, scale or angle about z over time. The `Tween` factories pass a
 * property, an amount and a duration to the current engine's `Tweens`, where `Add` stores a
 * `TweenData` shared between the list and the returned handle. `Update` counts down the delay,
 * fixes the end points on the first step after it, then lets a timed or a follow step write the
 * new value to the transform. Ending or killing a tween just sets `killed`; the entry leaves the
 * list at the end of `Update`, so callbacks may add or kill tweens while the list is being walked.
 */
#include "engine/time/tween.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/messages.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

float BounceOut(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// Brings the four properties into one vector type so the stepping code needs no cases. An angle
// travels in z, in degrees, and is treated as a plain number from there on.
Vector3 Read(const Transform& t, TweenProperty p) {
    switch (p) {
        case TweenProperty::Position:
            return t.position();
        case TweenProperty::LocalPosition:
            return t.localPosition();
        case TweenProperty::LocalScale:
            return t.localScale();
        case TweenProperty::LocalRotation:
            return {0, 0, t.localEulerZ()};
    }
    return {};
}

// The counterpart of `Read`: both must pack a property the same way, or a tween would start from
// one value and write another. For a rotation x and y are ignored.
void Write(Transform& t, TweenProperty p, Vector3 v) {
    switch (p) {
        case TweenProperty::Position:
            t.setPosition(v);
            break;
        case TweenProperty::LocalPosition:
            t.setLocalPosition(v);
            break;
        case TweenProperty::LocalScale:
            t.setLocalScale(v);
            break;
        case TweenProperty::LocalRotation:
            t.setLocalEulerZ(v.z);
            break;
    }
}

// A follow ends once this close to its target, and lands on it exactly.
constexpr float kFollowDone = 1e-3f;

// The end a tween of `tw`'s kind reaches from `tw.from`.
Vector3 EndOf(const TweenData& tw, const Transform& t) {
    // Needs `tw.from` to be set already. For `From` the amount is no longer the caller's start
    // value: `Tweens::Add` has swapped it for the value the object had before the jump.
    switch (tw.target) {
        case TweenTarget::To:
        case TweenTarget::From:
        case TweenTarget::Follow:
            return tw.amount;
        case TweenTarget::Add:
            return tw.from + tw.amount;
        case TweenTarget::AddAlongAxes:
            if (tw.property == TweenProperty::Position)
                return tw.from + t.TransformDirection(tw.amount);
            if (tw.property == TweenProperty::LocalPosition) {
                // Turns the amount by the object's own local angle, which keeps the result in the
                // parent's space, where local positions live. At 90 degrees an amount of (1, 0, 0)
                // becomes (0, 1, 0). The z part passes through.
                const float a = t.localEulerZ() * Deg2Rad, c = std::cos(a), s = std::sin(a);
                const Vector3 v = tw.amount;
                return tw.from + Vector3{v.x * c - v.y * s, v.x * s + v.y * c, v.z};
            }
            // Scale and rotation have no axes to follow, so this is the same as `Add`.
            return tw.from + tw.amount;
        case TweenTarget::Multiply:
            return Vector3::Scale(tw.from, tw.amount);
    }
    return tw.amount;
}

// One frame of a timed tween; true once its last round has ended.
bool AdvanceTimed(TweenData& tw, Transform& t, float step) {
    // The elapsed time may run past the duration; the surplus is carried into the next round
    // below.
    tw.elapsed += step;
    // A zero duration counts as finished, which avoids dividing by zero and puts the object on its
    // end point in the first step.
    float progress = tw.duration > 0 ? tw.elapsed / tw.duration : 1.0f;
    bool roundDone = progress >= 1;
    // Rounds count from 0, so with `PingPong` the odd ones run from `to` back to `from`.
    bool backwards = tw.loopType == LoopType::PingPong && tw.round % 2 == 1;
    // A backward round mirrors the progress before easing, so it retraces the forward motion in
    // reverse. With `InQuad`, a quarter into the way back, the curve is read at 0.75 and the
    // object stands at 0.5625 of the path.
    float eased = Evaluate(tw.ease, backwards ? 1 - Mathf::Clamp01(progress) : progress);
    // A round ends exactly on its end point: a lerp at 1 may round off a small target.
    Vector3 value = Vector3::Lerp(tw.from, tw.to, eased);
    // A `PingPong` tween with an even number of loops therefore finishes where it began.
    if (roundDone) value = backwards ? tw.from : tw.to;
    Write(t, tw.property, value);
    if (!roundDone) return false;
    ++tw.round;
    // A negative `loops` keeps the tween going until it is killed or its object is gone.
    if (tw.loops < 0 || tw.round < tw.loops) {
        // Keeps the surplus so that looping does not drift: with a duration of 1 and 1.25 elapsed,
        // the next round begins at 0.25. One call finishes at most one round, even when the step
        // spans several durations.
        tw.elapsed = tw.duration > 0 ? std::fmod(tw.elapsed, tw.duration) : 0;
        return false;
    }
    return true;
}

// One frame of a follow; true once it has arrived.
bool AdvanceFollow(TweenData& tw, Transform& t, float step) {
    // Reads the live value instead of `tw.from`, so changes that other code makes between frames
    // are taken into account.
    const Vector3 now = Read(t, tw.property);
    // The share is capped at 1 so a frame longer than the duration cannot overshoot. With a
    // duration of 0.5 and a step of 0.1 the share is 0.2, and a gap of 10 shrinks to 8, then 6.4.
    // The duration thus sets the pace, not the time of arrival.
    const float share = tw.duration > 0 ? std::min(1.0f, step / tw.duration) : 1.0f;
    Vector3 value = Vector3::Lerp(now, tw.to, share);
    // Each step leaves a fraction of the gap, so without this threshold a follow with a share
    // below 1 would creep on for a very long time.
    const bool arrived = (tw.to - value).magnitude() <= kFollowDone;
    if (arrived) value = tw.to;
    Write(t, tw.property, value);
    return arrived;
}

struct EaseName {
    const char* name;
    Ease ease;
};
// The names that `FromName` accepts. A new `Ease` needs a row here as well as a case in
// `Evaluate`, or it cannot be chosen by name.
constexpr EaseName kEaseNames[] = {
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},       {"InOutSine", Ease::InOutSine},
    {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"OutBounce", Ease::OutBounce},
    {"OutElastic", Ease::OutElastic},
};

}  // namespace

// Clamps its input, so callers may pass progress beyond 1, but not its result: the Back and
// Elastic curves leave the range 0..1 on purpose. `InBack` at 0.5, for example, gives about
// -0.088. All curves start at 0 and end at 1, up to rounding.
float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // Two halves that meet at 0.5: the second is the first one turned about the middle. At
            // 0.75 it gives 1 - 0.25 / 2 = 0.875. The other InOut power curve is built the same
            // way.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::OutElastic:
            // The formula alone would end at about 1.0005, since the swing has not quite died out
            // at 1, so both ends are returned exactly.
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
    return t;
}

// The match is exact, including case. When the name is unknown, `out` keeps its value, so a caller
// can preset a default.
bool FromName(std::string_view name, Ease& out) {
    for (auto& e : kEaseNames)
        if (name == e.name) return out = e.ease, true;
    return false;
}

bool FromName(std::string_view name, LoopType& out) {
    if (name == "Restart") return out = LoopType::Restart, true;
    // Both names select the same loop type.
    if (name == "PingPong" || name == "Yoyo") return out = LoopType::PingPong, true;
    return false;
}

Tween Tween::MoveTo(GameObject& object, Vector3 target, float seconds, Ease ease,
                    std::function<void()> onComplete) {
    return Engine::current().tweens().Add(object, TweenProperty::Position, target, seconds, ease,
                                          std::move(onComplete));
}
Tween Tween::MoveLocalTo(GameObject& object, Vector3 target, float seconds, Ease ease,
                         std::function<void()> onComplete) {
    return Engine::current().tweens().Add(object, TweenProperty::LocalPosition, target, seconds,
                                          ease, std::move(onComplete));
}
Tween Tween::ScaleTo(GameObject& object, Vector3 target, float seconds, Ease ease,
                     std::function<void()> onComplete) {
    return Engine::current().tweens().Add(object, TweenProperty::LocalScale, target, seconds, ease,
                                          std::move(onComplete));
}
// The angle is interpolated as a number, without looking for the shorter way round: from 350 to 10
// it turns back through 340 degrees.
Tween Tween::RotateTo(GameObject& object, float degrees, float seconds, Ease ease,
                      std::function<void()> onComplete) {
    return Engine::current().tweens().Add(object, TweenProperty::LocalRotation, {0, 0, degrees},
                                          seconds, ease, std::move(onComplete));
}

namespace {

// Shared path for the kinds other than `To`; the amount's meaning depends on `target`.
Tween Start(GameObject& object, TweenProperty property, TweenTarget target, Vector3 amount,
            float seconds, Ease ease, std::function<void()> onComplete) {
    return Engine::current().tweens().Add(object, property, target, amount, seconds, ease,
                                          std::move(onComplete));
}

constexpr Vector3 Turn(float degrees) {
    return {0, 0, degrees};
}

}  // namespace

Tween Tween::MoveAdd(GameObject& object, Vector3 offset, float seconds, Ease ease,
                     std::function<void()> onComplete) {
    return Start(object, TweenProperty::Position, TweenTarget::Add, offset, seconds, ease,
                 std::move(onComplete));
}
// The object's axes are read once, when the tween starts. Turning the object during the move does
// not bend the path.
Tween Tween::MoveBy(GameObject& object, Vector3 offset, float seconds, Ease ease,
                    std::function<void()> onComplete) {
    return Start(object, TweenProperty::Position, TweenTarget::AddAlongAxes, offset, seconds, ease,
                 std::move(onComplete));
}
Tween Tween::MoveFrom(GameObject& object, Vector3 start, float seconds, Ease ease,
                      std::function<void()> onComplete) {
    return Start(object, TweenProperty::Position, TweenTarget::From, start, seconds, ease,
                 std::move(onComplete));
}
// `Linear` just fills the parameter, as a follow does not read the ease. Each call adds another
// tween and leaves earlier ones running, so a caller that retargets should kill the old one first.
Tween Tween::MoveUpdate(GameObject& object, Vector3 target, float seconds,
                        std::function<void()> onComplete) {
    return Start(object, TweenProperty::Position, TweenTarget::Follow, target, seconds,
                 Ease::Linear, std::move(onComplete));
}
Tween Tween::RotateAdd(GameObject& object, float degrees, float seconds, Ease ease,
                       std::function<void()> onComplete) {
    return Start(object, TweenProperty::LocalRotation, TweenTarget::Add, Turn(degrees), seconds,
                 ease, std::move(onComplete));
}
// The end is not wrapped to one turn: 1.5 turns from 90 degrees aims at 630, so the whole spin is
// played.
Tween Tween::RotateBy(GameObject& object, float turns, float seconds, Ease ease,
                      std::function<void()> onComplete) {
    return Start(object, TweenProperty::LocalRotation, TweenTarget::Add, Turn(turns * 360), seconds,
                 ease, std::move(onComplete));
}
Tween Tween::RotateFrom(GameObject& object, float degrees, float seconds, Ease ease,
                        std::function<void()> onComplete) {
    return Start(object, TweenProperty::LocalRotation, TweenTarget::From, Turn(degrees), seconds,
                 ease, std::move(onComplete));
}
Tween Tween::RotateUpdate(GameObject& object, float degrees, float seconds,
                          std::function<void()> onComplete) {
    return Start(object, TweenProperty::LocalRotation, TweenTarget::Follow, Turn(degrees), seconds,
                 Ease::Linear, std::move(onComplete));
}
Tween Tween::ScaleAdd(GameObject& object, Vector3 amount, float seconds, Ease ease,
                      std::function<void()> onComplete) {
    return Start(object, TweenProperty::LocalScale, TweenTarget::Add, amount, seconds, ease,
                 std::move(onComplete));
}
// Works per component: a scale of (1, 3, 1) with the factor (2, 2, 1) ends at (2, 6, 1).
Tween Tween::ScaleBy(GameObject& object, Vector3 factor, float seconds, Ease ease,
                     std::function<void()> onComplete) {
    return Start(object, TweenProperty::LocalScale, TweenTarget::Multiply, factor, seconds, ease,
                 std::move(onComplete));
}
Tween Tween::ScaleFrom(GameObject& object, Vector3 start, float seconds, Ease ease,
                       std::function<void()> onComplete) {
    return Start(object, TweenProperty::LocalScale, TweenTarget::From, start, seconds, ease,
                 std::move(onComplete));
}
Tween Tween::ScaleUpdate(GameObject& object, Vector3 target, float seconds,
                         std::function<void()> onComplete) {
    return Start(object, TweenProperty::LocalScale, TweenTarget::Follow, target, seconds,
                 Ease::Linear, std::move(onComplete));
}

void Tween::Kill(const GameObject& object) {
    Engine::current().tweens().Kill(object);
}
int Tween::CountOn(const GameObject& object) {
    return Engine::current().tweens().CountOn(object);
}

// Like the other setters, does nothing on an empty handle. The delay is checked each frame, even
// after the start, so setting it on a running tween pauses it for that long.
Tween& Tween::SetDelay(float seconds) {
    if (data_) data_->delay = seconds;
    return *this;
}
// A count of 0 is taken as 1, since a tween plays at least one round.
Tween& Tween::SetLoops(int count, LoopType type) {
    if (data_) data_->loops = count == 0 ? 1 : count, data_->loopType = type;
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (data_) data_->ease = ease;
    return *this;
}
// Replaces the callback given at creation; the two are not chained.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (data_) data_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnCompleteMessage(std::string message) {
    if (data_) data_->onCompleteMessage = std::move(message);
    return *this;
}
// The object stays at the value last written, and the completion is not run.
void Tween::Kill() {
    if (data_) data_->killed = true;
}
// True during the delay as well. Already false inside the tween's own completion callback, because
// `Update` marks it killed first.
bool Tween::active() const {
    return data_ && !data_->killed && data_->object;
}

Tween Tweens::Add(GameObject& object, TweenProperty property, Vector3 target, float seconds,
                  Ease ease, std::function<void()> onComplete) {
    return Add(object, property, TweenTarget::To, target, seconds, ease, std::move(onComplete));
}

// Does not touch other tweens on the same property; while several run, the one added last writes
// last and wins the frame.
Tween Tweens::Add(GameObject& object, TweenProperty property, TweenTarget target, Vector3 amount,
                  float seconds, Ease ease, std::function<void()> onComplete) {
    auto data = std::make_shared<TweenData>();
    data->object = Ref<GameObject>(object);
    data->property = property;
    data->target = target;
    data->amount = amount;
    if (target == TweenTarget::From) {
        // At once, so that a delayed tween does not show its end first.
        Transform& t = object.transform();
        // Swaps the two values: the old one becomes the end and the given one is written now. For
        // an object at x = 5 and a start of 2, x becomes 2 and the amount 5. The order matters,
        // since reading after the write would lose the way back.
        data->amount = Read(t, property);
        Write(t, property, amount);
    }
    // A negative duration becomes 0, which finishes in the first step.
    data->duration = std::max(seconds, 0.0f);
    data->ease = ease;
    data->onComplete = std::move(onComplete);
    tweens_.push_back(data);
    return Tween(data);
}

void Tweens::Update(float dt) {
    // The count is taken up front, so tweens added by a callback wait for the next update.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the pointer, not a reference: a callback that adds a tween can make the vector
        // reallocate, and this one must stay valid.
        std::shared_ptr<TweenData> tw = tweens_[i];
        GameObject* object = tw->object.get();
        if (tw->killed || !object) {
            // Marks tweens whose object is gone, so the sweep at the end removes them too.
            tw->killed = true;
            continue;
        }
        float step = dt;
        if (tw->delay > 0) {
            tw->delay -= step;
            if (tw->delay > 0) continue;
            // With a delay of 0.05 and frames of 0.02, the third frame leaves -0.01, so the tween
            // moves by 0.01 in that same frame.
            step = -tw->delay;  // the rest of this frame after the delay
            tw->delay = 0;
        }
        Transform& t = object->transform();
        if (!tw->started) {
            // Must come before `EndOf`, which builds relative ends on `from`. Done once, so later
            // rounds reuse the same end points.
            tw->from = Read(t, tw->property);
            tw->to = EndOf(*tw, t);
            tw->started = true;
        }
        const bool done = tw->target == TweenTarget::Follow ? AdvanceFollow(*tw, t, step)
                                                            : AdvanceTimed(*tw, t, step);
        if (!done) continue;
        // Set before the callbacks, so that code they run no longer counts this tween as active.
        tw->killed = true;
        if (tw->onComplete) tw->onComplete();
        // The object is looked up again, because the callback just run may have destroyed it.
        if (!tw->onCompleteMessage.empty())
            if (GameObject* o = tw->object.get()) o->SendMessage(tw->onCompleteMessage);
    }
    // The one place where entries are removed; doing it inside the loop would shift the indexes.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenData>& tw) { return tw->killed; });
}

// Marks without erasing, as a callback may call this in the middle of `Update`. Until the next
// sweep, `count` still includes the marked entries.
void Tweens::Kill(const GameObject& object) {
    for (auto& tw : tweens_)
        if (tw->object.get() == &object) tw->killed = true;
}

// Leaves out tweens that are marked but not yet swept, and includes those still waiting for their
// delay.
int Tweens::CountOn(const GameObject& object) const {
    int n = 0;
    for (auto& tw : tweens_)
        if (!tw->killed && tw->object.get() == &object) ++n;
    return n;
}

}  // namespace engine
