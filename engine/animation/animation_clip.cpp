/*
 * Poses a tree of transforms from key-framed curves at one moment of time. Apply walks the
 * bindings, finds each target by its path, samples the curves with Evaluate and writes the results
 * through SetValue. FromName turns the property names used in controller files into the enum those
 * writes switch on. Apply neither wraps nor clamps the time it is given: Animator::ApplyPose folds
 * it into the clip first.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/render/tint.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

struct PropertyName {
    std::string_view name;
    AnimatedProperty property;
};

constexpr PropertyName kPropertyNames[] = {
    {"localPosition.x", AnimatedProperty::LocalPositionX},
    {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localPosition.z", AnimatedProperty::LocalPositionZ},
    {"localScale.x", AnimatedProperty::LocalScaleX},
    {"localScale.y", AnimatedProperty::LocalScaleY},
    {"localScale.z", AnimatedProperty::LocalScaleZ},
    {"localEulerZ", AnimatedProperty::LocalEulerZ},
    {"alpha", AnimatedProperty::Alpha},
    {"active", AnimatedProperty::Active},
};

// Picks the vector member by the distance of `p` from its group's X enumerator, so each group must
// stay declared in X, Y, Z order without gaps: LocalScaleZ against LocalScaleX gives 2, hence v.z.
float& Axis(Vector3& v, AnimatedProperty p, AnimatedProperty x) {
    int i = static_cast<int>(p) - static_cast<int>(x);
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

void SetValue(Transform& target, AnimatedProperty property, float value) {
    switch (property) {
        case AnimatedProperty::LocalPositionX:
        case AnimatedProperty::LocalPositionY:
        case AnimatedProperty::LocalPositionZ: {
            // A curve drives one axis, so the vector is read, changed and written back; the other
            // two axes keep what they had.
            Vector3 p = target.localPosition();
            Axis(p, property, AnimatedProperty::LocalPositionX) = value;
            target.setLocalPosition(p);
            break;
        }
        case AnimatedProperty::LocalScaleX:
        case AnimatedProperty::LocalScaleY:
        case AnimatedProperty::LocalScaleZ: {
            Vector3 s = target.localScale();
            Axis(s, property, AnimatedProperty::LocalScaleX) = value;
            target.setLocalScale(s);
            break;
        }
        case AnimatedProperty::LocalEulerZ:
            target.setLocalEulerZ(value);
            break;
        case AnimatedProperty::Alpha:
            for (Tint* tint : target.gameObject().GetComponents<Tint>()) {
                Color c = tint->tint();
                c.a = value;
                tint->setTint(c);
            }
            break;
        case AnimatedProperty::Active:
            target.gameObject().SetActive(value != 0);
            break;
    }
}

}  // namespace

bool FromName(std::string_view name, AnimatedProperty& out) {
    for (const PropertyName& p : kPropertyNames) {
        if (p.name == name) {
            out = p.property;
            return true;
        }
    }
    return false;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The last key at or before `time`; keys sharing a time make a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // `time` lies strictly between the first and last key here, so `next` is neither begin nor
    // end. With keys at 0, 1, 1 and 2, time 1 makes `a` the second key at 1.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (a.mode == KeyMode::Constant || property == AnimatedProperty::Active) return a.value;
    // Never zero, since a.time <= time < b.time. Linear keys (0, 10) and (2, 20) at time 0.5 give
    // 10 + 10 * 0.25 = 12.5.
    float span = b.time - a.time;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

void AnimationClip::Apply(Transform& root, float time, std::vector<std::string>* missing) const {
    Ref<Transform> self(root);
    for (const CurveBinding& binding : bindings) {
        if (!self) return;  // a hook run by an active curve destroyed the tree
        Transform* target = binding.path.empty() ? &root : root.Find(binding.path);
        if (!target) {
            if (missing) missing->push_back(binding.path);
            continue;
        }
        Ref<Transform> held(target);
        // Activity last, so that hooks it runs see the rest of the pose.
        for (const AnimationCurve& curve : binding.curves)
            if (curve.property != AnimatedProperty::Active)
                SetValue(*target, curve.property, curve.Evaluate(time));
        // `held` is tested again for each curve, because hooks run by an earlier activity change
        // may have destroyed the target.
        for (const AnimationCurve& curve : binding.curves)
            if (curve.property == AnimatedProperty::Active && held)
                SetValue(*target, curve.property, curve.Evaluate(time));
    }
}

}  // namespace engine
