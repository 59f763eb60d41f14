#pragma once

#include <string>
#include <vector>

namespace engine {

class Transform;

/// What a curve drives on its target object.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerZ,
    /// The colour alpha of every `Tint` component on the object.
    Alpha,
    /// The object's active flag (a step curve: non-zero is active).
    Active,
};
/// Reads "localPosition.x", "localScale.y", "localEulerZ", "alpha", "active".
bool FromName(std::string_view name, AnimatedProperty& out);

/// How the value goes from one key to the next.
enum class KeyMode {
    Linear,
    /// Holds this key's value until the next key.
    Constant,
};

/// One key frame of a curve.
struct Keyframe {
    float time = 0;
    float value = 0;
    KeyMode mode = KeyMode::Linear;
};

/// Key frames of one property, sorted by time.
struct AnimationCurve {
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    std::vector<Keyframe> keys;

    /// The value at `time`: the first key's value before it, the last key's after it.
    float Evaluate(float time) const;
};

/// The curves of one object of the animated tree.
struct CurveBinding {
    /// "" for the animator's own object, "a/b" for a descendant.
    std::string path;
    std::vector<AnimationCurve> curves;
};

/// A method called by name on the animator's object when play crosses `time` (seconds).
struct AnimationEvent {
    float time = 0;
    std::string message;
};

/// Key frames over time, and the events along them.
struct AnimationClip {
    std::string name;
    /// Seconds of one pass.
    float length = 0;
    bool loop = false;
    std::vector<CurveBinding> bindings;
    /// Sorted by time.
    std::vector<AnimationEvent> events;

    /// Sets every animated property below `root` to its value at `time` (seconds into the clip).
    /// Curves on a path that does not exist are skipped; `missing` gets each such path.
    void Apply(Transform& root, float time, std::vector<std::string>* missing = nullptr) const;
};

}  // namespace engine
