/*
 * Parses the JSON of an animation controller and resolves its names, so that the animator can use
 * stored indices and clip pointers directly. Read builds parameters, clips, states and transitions
 * in that order, since states name clips, and transitions name states and parameters. Small typed
 * readers fetch the members and reject wrong types. A broken rule throws Malformed through Fail,
 * which ReadAnimatorController turns into one log line and a null result, so a half-read
 * controller never gets out.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

using nlohmann::json;

/// Thrown while reading; becomes the one log line of a malformed file.
struct Malformed {
    std::string what;
};

[[noreturn]] void Fail(std::string what) {
    throw Malformed{std::move(what)};
}

// A null member counts as absent, so "speed": null takes the default. The pointer leads into
// `object` and is valid no longer than that.
const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// An absent optional string reads as "", so callers cannot tell it from an empty one. A value of
// the wrong type fails even when the member is optional.
std::string String(const json& object, const char* key, std::string_view where,
                   bool required = true) {
    const json* v = Member(object, key);
    if (!v) {
        if (required) Fail(std::string(where) + " needs a \"" + key + "\"");
        return {};
    }
    if (!v->is_string()) Fail(std::string(where) + ": \"" + key + "\" is not a string");
    return v->get<std::string>();
}

/// A JSON number as a float; false when it is none or too large for one (1e39).
bool ToFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // Tested before the cast, because converting a double beyond the float range is undefined; the
    // largest float is about 3.4e38. The negated <= also turns NaN away.
    if (!(std::abs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

float Number(const json& object, const char* key, float fallback, std::string_view where) {
    const json* v = Member(object, key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(std::string(where) + ": \"" + key + "\" is not a number");
    float f = 0;
    if (!ToFloat(*v, f)) Fail(std::string(where) + ": \"" + key + "\" is out of range");
    return f;
}

bool Bool(const json& object, const char* key, bool fallback, std::string_view where) {
    const json* v = Member(object, key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(std::string(where) + ": \"" + key + "\" is not true or false");
    return v->get<bool>();
}

const json& List(const json& object, const char* key, std::string_view where) {
    // Static because a reference to it is returned; an absent list then reads just like an empty
    // one.
    static const json empty = json::array();
    const json* v = Member(object, key);
    if (!v) return empty;
    if (!v->is_array()) Fail(std::string(where) + ": \"" + key + "\" is not a list");
    return *v;
}

// Takes a short and a long form: [0.5, 2] is a linear key of value 2 at 0.5 s, while an object may
// also set "mode" to "constant".
Keyframe ReadKey(const json& j, const std::string& where) {
    Keyframe key;
    if (j.is_array()) {
        if (j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            Fail(where + ": a key is [time, value]");
        if (!ToFloat(j[0], key.time) || !ToFloat(j[1], key.value))
            Fail(where + ": a key's time or value is out of range");
    } else if (j.is_object()) {
        key.time = Number(j, "time", 0, where);
        // Number would quietly fill in 0, so the presence of the value is checked first; a missing
        // time does mean 0.
        if (!Member(j, "value")) Fail(where + ": a key needs a \"value\"");
        key.value = Number(j, "value", 0, where);
        std::string mode = String(j, "mode", where, false);
        if (mode == "constant")
            key.mode = KeyMode::Constant;
        else if (!mode.empty() && mode != "linear")
            Fail(where + ": unknown key mode '" + mode + "'");
    } else {
        Fail(where + ": a key is [time, value] or an object");
    }
    if (key.time < 0) Fail(where + ": a key has a negative time");
    return key;
}

std::shared_ptr<AnimationClip> ReadClip(const std::string& name, const json& j) {
    std::string where = "clip '" + name + "'";
    if (!j.is_object()) Fail(where + " is not an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = Bool(j, "loop", false, where);
    float last = 0;
    for (const json& c : List(j, "curves", where)) {
        if (!c.is_object()) Fail(where + ": a curve is not an object");
        std::string path = String(c, "path", where, false);
        std::string propertyName = String(c, "property", where);
        AnimationCurve curve;
        if (!FromName(propertyName, curve.property))
            Fail(where + ": unknown property '" + propertyName + "'");
        std::string curveWhere = where + " curve '" + path + "' " + propertyName;
        for (const json& k : List(c, "keys", curveWhere))
            curve.keys.push_back(ReadKey(k, curveWhere));
        if (curve.keys.empty()) Fail(curveWhere + " has no keys");
        // The binary search in Evaluate needs keys in time order. The sort is stable so that [1,
        // 10], [1, 20] keep their file order: the curve arrives at 10 and goes on from 20.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        last = std::max(last, curve.keys.back().time);
        // Curves of one path share a binding, so Apply looks the object up once and can set its
        // activity after all its other properties.
        auto binding = std::find_if(clip->bindings.begin(), clip->bindings.end(),
                                    [&](const CurveBinding& b) { return b.path == path; });
        if (binding == clip->bindings.end())
            binding = clip->bindings.insert(clip->bindings.end(), CurveBinding{path, {}});
        binding->curves.push_back(std::move(curve));
    }
    for (const json& e : List(j, "events", where)) {
        if (!e.is_object()) Fail(where + ": an event is not an object");
        AnimationEvent event;
        event.time = Number(e, "time", 0, where);
        event.message = String(e, "message", where + " event");
        if (event.time < 0) Fail(where + ": event '" + event.message + "' has a negative time");
        last = std::max(last, event.time);
        clip->events.push_back(std::move(event));
    }
    // FireEvents stops at the first event past the end of a pass, which needs this order. Events
    // at the same time are sent in file order.
    std::stable_sort(
        clip->events.begin(), clip->events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Without a "length" the clip ends at its latest key or event: keys up to 1 and an event at
    // 1.5 give 1.5. A shorter length may be given, and what lies beyond it is cut off.
    clip->length = Number(j, "length", last, where);
    if (clip->length < 0) Fail(where + " has a negative length");
    return clip;
}

AnimatorController Read(const std::string& path, const json& j) {
    if (!j.is_object()) Fail("not a JSON object");
    AnimatorController c;
    c.path = path;

    for (const json& p : List(j, "parameters", "parameters")) {
        if (!p.is_object()) Fail("a parameter is not an object");
        AnimatorParameter parameter;
        parameter.name = String(p, "name", "a parameter");
        std::string where = "parameter '" + parameter.name + "'";
        std::string type = String(p, "type", where);
        if (type == "trigger")
            parameter.type = ParameterType::Trigger;
        else if (type == "bool")
            parameter.type = ParameterType::Bool;
        else
            Fail(where + ": unknown type '" + type + "'");
        parameter.defaultValue = Bool(p, "default", false, where);
        // Tested before the push, or the parameter would find itself. Lookups return the first
        // match, so a second one of the same name could never be reached.
        if (c.FindParameter(parameter.name) >= 0) Fail(where + " is listed twice");
        c.parameters.push_back(std::move(parameter));
    }

    // States that name the same clip share it; a clip that no state names goes away with this map.
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> clips;
    if (const json* list = Member(j, "clips")) {
        if (!list->is_object()) Fail("\"clips\" is not an object of clips by name");
        for (auto& [name, clip] : list->items()) clips[name] = ReadClip(name, clip);
    }

    for (const json& s : List(j, "states", "states")) {
        if (!s.is_object()) Fail("a state is not an object");
        AnimatorState state;
        state.name = String(s, "name", "a state");
        std::string where = "state '" + state.name + "'";
        // A transition's "from" uses this text for every state, so a state of that name could not
        // be told apart.
        if (state.name == "Any State") Fail(where + " is a reserved name");
        if (c.FindState(state.name) >= 0) Fail(where + " is listed twice");
        // A state may do without a clip: it poses nothing and sends no events, but its transitions
        // still work.
        std::string clipName = String(s, "clip", where, false);
        if (!clipName.empty()) {
            auto it = clips.find(clipName);
            if (it == clips.end()) Fail(where + ": no clip '" + clipName + "'");
            state.clip = it->second;
        }
        state.speed = Number(s, "speed", 1, where);
        if (state.speed < 0) Fail(where + " has a negative speed");
        // The state's own "loop" wins over the clip's; with neither a clip nor a setting it is
        // false.
        state.loop = Bool(s, "loop", state.clip && state.clip->loop, where);
        c.states.push_back(std::move(state));
    }
    if (c.states.empty()) Fail("no states");

    std::string defaultName = String(j, "defaultState", "the controller", false);
    if (!defaultName.empty()) {
        c.defaultState = c.FindState(defaultName);
        if (c.defaultState < 0) Fail("no default state '" + defaultName + "'");
    }

    for (const json& t : List(j, "transitions", "transitions")) {
        if (!t.is_object()) Fail("a transition is not an object");
        AnimatorTransition transition;
        std::string from = String(t, "from", "a transition");
        std::string to = String(t, "to", "a transition");
        std::string where = "transition " + from + " -> " + to;
        // -1 stands for any state but is also what FindState returns for an unknown name, so the
        // check below compares the text as well.
        transition.from = from == "Any State" ? -1 : c.FindState(from);
        if (from != "Any State" && transition.from < 0) Fail(where + ": no state '" + from + "'");
        transition.to = c.FindState(to);
        if (transition.to < 0) Fail(where + ": no state '" + to + "'");
        for (const json& k : List(t, "conditions", where)) {
            if (!k.is_object()) Fail(where + ": a condition is not an object");
            AnimatorCondition condition;
            const json* positive = Member(k, "if");
            const json* negative = Member(k, "ifNot");
            // Equal results mean that both or neither were given. "ifNot": "open" alone stores
            // expected = false for the parameter "open".
            if ((positive != nullptr) == (negative != nullptr))
                Fail(where + ": a condition has one of \"if\" or \"ifNot\"");
            condition.expected = positive != nullptr;
            std::string name = String(k, positive ? "if" : "ifNot", where);
            condition.parameter = c.FindParameter(name);
            if (condition.parameter < 0) Fail(where + ": no parameter '" + name + "'");
            transition.conditions.push_back(condition);
        }
        transition.hasExitTime = Bool(t, "hasExitTime", false, where);
        // Counted in state lengths, not seconds: the default 1 is the end of the first pass, and
        // 0.5 in a 2 s state is reached after 1 s of state time.
        transition.exitTime = Number(t, "exitTime", 1, where);
        // Only checked to be a number in range; the value is not kept, as the animator switches
        // states at once.
        Number(t, "duration", 0, where);
        transition.canTransitionToSelf = Bool(t, "canTransitionToSelf", false, where);
        c.transitions.push_back(std::move(transition));
    }
    return c;
}

}  // namespace

// Transitions store the index returned here, so the order of `states` must not change once they
// are read.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> ReadAnimatorController(const AssetFile& file) {
    // The last argument turns parse exceptions off, so bad JSON comes back as a discarded value
    // instead of a throw.
    json j = json::parse(file.bytes, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("animation controller " + file.path + ": not valid JSON");
        return nullptr;
    }
    try {
        return std::make_shared<AnimatorController>(Read(file.path, j));
    } catch (const Malformed& m) {
        Log::Error("animation controller " + file.path + ": " + m.what);
        return nullptr;
    }
}

}  // namespace engine
