#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace engine {

class GameObject;
class Transform;

/// Ease curves: progress 0..1 in, eased progress out.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};
float Evaluate(Ease ease, float t);
bool FromName(std::string_view name, Ease& out);

/// How a looping tween starts each new round.
enum class LoopType { Restart, PingPong };
bool FromName(std::string_view name, LoopType& out);

/// What a tween changes on its object.
enum class TweenProperty { Position, LocalPosition, LocalScale, LocalRotation };

/// How a tween's amount gives its end point. Relative ends are taken when the tween starts
/// (after its delay), from where the object is then.
enum class TweenTarget {
    /// The amount is the end value.
    To,
    /// The object jumps to the amount at once and returns to where it was.
    From,
    /// The end is the start plus the amount.
    Add,
    /// The end is the start plus the amount along the object's own axes (its rotation).
    AddAlongAxes,
    /// The end is the start times the amount, component by component.
    Multiply,
    /// Every frame closes the share frame time / duration of what is left of the gap, from
    /// wherever the object is then; ends once there. Ease and loops do not apply.
    Follow,
};

struct TweenData;

/// A handle to a running tween; settings chain: `Tween::MoveTo(...).SetDelay(0.2f).SetLoops(-1)`.
class Tween {
public:
    Tween() = default;

    /// Moves the object's world position to `target` over `seconds`.
    static Tween MoveTo(GameObject& object, Vector3 target, float seconds, Ease ease = Ease::Linear,
                        std::function<void()> onComplete = {});
    static Tween MoveLocalTo(GameObject& object, Vector3 target, float seconds,
                             Ease ease = Ease::Linear, std::function<void()> onComplete = {});
    static Tween ScaleTo(GameObject& object, Vector3 target, float seconds,
                         Ease ease = Ease::Linear, std::function<void()> onComplete = {});
    /// Turns the local rotation about z to `degrees`.
    static Tween RotateTo(GameObject& object, float degrees, float seconds,
                          Ease ease = Ease::Linear, std::function<void()> onComplete = {});

    // Relative and reverse kinds. Moves act on the world position, turns on the local angle
    // about z (degrees), scales on the local scale.
    /// Moves by `offset` in world axes.
    static Tween MoveAdd(GameObject& object, Vector3 offset, float seconds,
                         Ease ease = Ease::Linear, std::function<void()> onComplete = {});
    /// Moves by `offset` along the object's own axes.
    static Tween MoveBy(GameObject& object, Vector3 offset, float seconds, Ease ease = Ease::Linear,
                        std::function<void()> onComplete = {});
    /// Jumps to `start` and moves back to where the object was.
    static Tween MoveFrom(GameObject& object, Vector3 start, float seconds,
                          Ease ease = Ease::Linear, std::function<void()> onComplete = {});
    /// Follows towards `target`, slowing down as it nears it.
    static Tween MoveUpdate(GameObject& object, Vector3 target, float seconds,
                            std::function<void()> onComplete = {});
    /// Turns by `degrees`.
    static Tween RotateAdd(GameObject& object, float degrees, float seconds,
                           Ease ease = Ease::Linear, std::function<void()> onComplete = {});
    /// Turns by `turns` whole turns (1 is 360 degrees).
    static Tween RotateBy(GameObject& object, float turns, float seconds, Ease ease = Ease::Linear,
                          std::function<void()> onComplete = {});
    /// Jumps to `degrees` and turns back to where the object was.
    static Tween RotateFrom(GameObject& object, float degrees, float seconds,
                            Ease ease = Ease::Linear, std::function<void()> onComplete = {});
    /// Follows towards `degrees`, slowing down as it nears it.
    static Tween RotateUpdate(GameObject& object, float degrees, float seconds,
                              std::function<void()> onComplete = {});
    /// Grows the scale by `amount`.
    static Tween ScaleAdd(GameObject& object, Vector3 amount, float seconds,
                          Ease ease = Ease::Linear, std::function<void()> onComplete = {});
    /// Multiplies the scale by `factor`.
    static Tween ScaleBy(GameObject& object, Vector3 factor, float seconds,
                         Ease ease = Ease::Linear, std::function<void()> onComplete = {});
    /// Jumps to the scale `start` and returns to the object's scale.
    static Tween ScaleFrom(GameObject& object, Vector3 start, float seconds,
                           Ease ease = Ease::Linear, std::function<void()> onComplete = {});
    /// Follows towards the scale `target`, slowing down as it nears it.
    static Tween ScaleUpdate(GameObject& object, Vector3 target, float seconds,
                             std::function<void()> onComplete = {});

    /// Ends every tween on the object without calling their completion.
    static void Kill(const GameObject& object);
    static int CountOn(const GameObject& object);

    Tween& SetDelay(float seconds);
    /// `count` rounds in all (-1: forever).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease);
    Tween& OnComplete(std::function<void()> callback);
    /// Sends the named message to the object on arrival.
    Tween& OnCompleteMessage(std::string message);
    void Kill();
    bool active() const;

private:
    friend class Tweens;
    explicit Tween(std::shared_ptr<TweenData> data) : data_(std::move(data)) {}
    std::shared_ptr<TweenData> data_;
};

struct TweenData {
    Ref<GameObject> object;
    TweenProperty property = TweenProperty::Position;
    TweenTarget target = TweenTarget::To;
    /// As given; `to` is worked out from it when the tween starts.
    Vector3 amount;
    Vector3 from, to;
    bool started = false;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    int loops = 1;
    int round = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
    std::string onCompleteMessage;
    bool killed = false;
};

/// The running tweens of one engine, advanced once a frame.
class Tweens {
public:
    Tween Add(GameObject& object, TweenProperty property, Vector3 target, float seconds, Ease ease,
              std::function<void()> onComplete);
    /// A tween whose end `amount` gives as `target` says.
    Tween Add(GameObject& object, TweenProperty property, TweenTarget target, Vector3 amount,
              float seconds, Ease ease, std::function<void()> onComplete);
    void Update(float dt);
    void Kill(const GameObject& object);
    int CountOn(const GameObject& object) const;
    size_t count() const { return tweens_.size(); }

private:
    std::vector<std::shared_ptr<TweenData>> tweens_;
};

}  // namespace engine
