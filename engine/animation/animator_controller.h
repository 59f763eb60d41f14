#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

struct AssetFile;

/// The kind of an animator parameter.
enum class ParameterType { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    bool defaultValue = false;
};

/// One state of the machine: a clip played at a speed.
struct AnimatorState {
    std::string name;
    /// Null for an empty state (it times as one second and poses nothing).
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    bool loop = false;

    /// Seconds of one pass (one second when there is no clip or it is empty).
    float length() const { return clip && clip->length > 0 ? clip->length : 1.0f; }
};

/// A test on a parameter: a trigger that is set or a bool that is true ("if"), or the opposite
/// ("ifNot").
struct AnimatorCondition {
    int parameter = 0;
    bool expected = true;
};

/// A move from one state (or from any state) to another.
struct AnimatorTransition {
    /// Index of the source state; -1 for "Any State".
    int from = -1;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalized time of the source state from which the transition may fire.
    float exitTime = 1;
    /// An "Any State" transition re-enters the state it leads to only when this is set.
    bool canTransitionToSelf = false;
};

/// A state machine asset ("*.controller.json"), with its clips written inside it.
///
/// ```json
/// {
///   "parameters": [ { "name": "close", "type": "trigger" },
///                   { "name": "shown", "type": "bool", "default": true } ],
///   "defaultState": "idle",
///   "states": [ { "name": "idle", "clip": "idle" },
///               { "name": "close", "clip": "close", "speed": 2, "loop": false } ],
///   "transitions": [
///     { "from": "Any State", "to": "close", "conditions": [ { "if": "close" } ] },
///     { "from": "close", "to": "idle", "hasExitTime": true, "exitTime": 1, "duration": 0 } ],
///   "clips": {
///     "idle": { "length": 1, "loop": true, "curves": [] },
///     "close": { "length": 0.5,
///       "curves": [
///         { "path": "", "property": "localPosition.y", "keys": [ [0, 0], [0.5, 3] ] },
///         { "path": "panel/icon", "property": "alpha",
///           "keys": [ { "time": 0, "value": 0, "mode": "constant" }, [0.25, 1] ] },
///         { "path": "panel", "property": "active", "keys": [ [0, 1], [0.5, 0] ] } ],
///       "events": [ { "time": 0.5, "message": "OnClosed" } ] }
///   }
/// }
/// ```
/// Properties: localPosition.x/y/z, localScale.x/y/z, localEulerZ, alpha (of every `Tint`
/// component on the object), active (a step curve). A key is `[time, value]` or an object with
/// an optional "mode" ("linear", "constant"). A clip's length defaults to its last key or event;
/// a state loops as its clip does unless it says "loop"; the default state is the first one
/// unless "defaultState" names another. Transitions switch at once ("duration" is read and
/// ignored: there is no blending).
struct AnimatorController {
    std::string path;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    /// Index of the state or parameter of that name, or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
};

/// Reads a controller file; null with one log line naming the path when it is malformed.
std::shared_ptr<AnimatorController> ReadAnimatorController(const AssetFile& file);

}  // namespace engine
