/*
 * Runs a state machine over animation clips. Each Update advances the time in the current state,
 * poses the tree, sends the events crossed and then takes at most one transition. Queries and
 * setters go through Bind first, so a trigger set before the first Update is kept. Event handlers
 * and activity hooks can call back into this object; generation_ rises on each state entry and
 * rewind, and the steps compare it to learn that their state is stale.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Frame times add up in float steps; an event or exit time this close counts as reached.
constexpr double kTimeSlack = 1e-5;
// Events of at most this many loops are sent by one very long step.
constexpr double kMaxLoopsPerStep = 1000;

// currentStateName returns a reference to it, so it has to outlive the call.
const std::string kNoState;

}  // namespace

bool FromName(std::string_view name, AnimatorUpdateMode& out) {
    if (name == "Normal") return out = AnimatorUpdateMode::Normal, true;
    if (name == "UnscaledTime") return out = AnimatorUpdateMode::UnscaledTime, true;
    return false;
}

void Animator::Fields(FieldList<Animator>& f) {
    f("controller", &Animator::controller);
    f("speed", &Animator::speed);
    f("updateMode", &Animator::updateMode);
}

bool Animator::Bind() const {
    if (!controller) {
        bound_.reset();
        state_ = -1;
        return false;
    }
    // True for a new controller and also after OnDisable cleared bound_, which is how disabling
    // rewinds the machine. values_ runs parallel to the controller's parameters.
    if (bound_ != controller) {
        bound_ = controller;
        values_.clear();
        for (const AnimatorParameter& p : bound_->parameters) values_.push_back(p.defaultValue);
        Enter(bound_->defaultState, 0);
    }
    return true;
}

// time_ is kept in seconds: 0.5 into a 2 s state gives 1.0, and a negative start counts as 0. The
// generation rises even when the same state is entered again, so a restart is noticed too.
void Animator::Enter(int state, float normalizedTime) const {
    state_ = state;
    time_ = std::max(0.0f, normalizedTime) * static_cast<double>(bound_->states[state].length());
    fresh_ = true;
    ++generation_;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!Bind()) return;
    if (layer != 0) {
        ReportOnce("layer:" + bound_->path,
                   "Animator on '" + name() + "': " + bound_->path + " has only layer 0");
        return;
    }
    int state = bound_->FindState(stateName);
    if (state < 0) {
        ReportOnce("state:" + bound_->path + ":" + std::string(stateName),
                   "Animator on '" + name() + "': no state '" + std::string(stateName) + "' in " +
                       bound_->path);
        return;
    }
    Enter(state, normalizedTime);
}

// Binds before the lookup, so an index it returns fits values_. On -1 the setters do nothing and
// GetBool answers false.
int Animator::Parameter(std::string_view name, const char* use) const {
    if (!Bind()) return -1;
    int index = bound_->FindParameter(name);
    if (index < 0)
        ReportOnce("parameter:" + bound_->path + ":" + std::string(name),
                   "Animator on '" + this->name() + "': " + use + " of unknown parameter '" +
                       std::string(name) + "' in " + bound_->path);
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, "SetTrigger"); i >= 0) values_[i] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, "ResetTrigger"); i >= 0) values_[i] = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, "SetBool"); i >= 0) values_[i] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, "GetBool");
    return i >= 0 && values_[i];
}

const std::string& Animator::currentStateName() const {
    return Bind() ? bound_->states[state_].name : kNoState;
}

float Animator::normalizedTime() const {
    if (!Bind()) return 0;
    return static_cast<float>(time_ / bound_->states[state_].length());
}

bool Animator::IsInState(std::string_view stateName) const {
    return Bind() && bound_->states[state_].name == stateName;
}

void Animator::OnDisable() {
    bound_.reset();
    state_ = -1;
    ++generation_;
}

void Animator::Update(float dt) {
    if (!Bind()) return;
    // Handlers may replace the controller; its clips must outlive this call.
    std::shared_ptr<AnimatorController> keep = bound_;
    Ref<Animator> self(this);
    const AnimatorState& state = keep->states[state_];
    double from = time_;
    time_ += std::max(0.0, static_cast<double>(dt) * std::max(0.0f, speed) * state.speed);
    bool fromStart = fresh_;
    // Cleared before the pose, so that a Play from an activity hook can set it again for the state
    // it enters.
    fresh_ = false;
    uint64_t generation = generation_;

    ApplyPose();
    // `self` is tested first, as generation_ must not be read once the animator is destroyed.
    if (!self || generation != generation_) return;
    if (!FireEvents(from, time_, fromStart)) return;
    if (controller != bound_) return;  // a handler gave it another; that one starts next time

    int next = NextState();
    if (next < 0) return;
    // Time beyond the exit point is dropped: leaving at 1.05 with an exit at 1.0 starts the next
    // state at 0, not at 0.05.
    Enter(next, 0);
    generation = generation_;
    // The events at time 0 are sent at the end of this call; left set, the flag would make the
    // next Update send them again.
    fresh_ = false;
    ApplyPose();
    if (!self || generation != generation_) return;
    FireEvents(time_, time_, true);
}

void Animator::ApplyPose() {
    // An active curve may deactivate this object, which unbinds the controller.
    std::shared_ptr<AnimatorController> keep = bound_;
    const AnimatorState& state = keep->states[state_];
    if (!state.clip) return;
    double length = state.length();
    // A looping state of length 1 at time 2.5 is posed at 0.5; a one-shot state holds its last
    // pose.
    double t = state.loop ? std::fmod(time_, length) : std::min(time_, length);
    std::vector<std::string> missing;
    state.clip->Apply(transform(), static_cast<float>(t), &missing);
    for (const std::string& path : missing)
        ReportOnce("path:" + keep->path + ":" + state.clip->name + ":" + path,
                   "Animator on '" + name() + "': clip '" + state.clip->name + "' of " +
                       keep->path + " animates '" + path + "', which does not exist",
                   LogLevel::Warning);
}

bool Animator::FireEvents(double from, double to, bool fromStart) {
    std::shared_ptr<AnimatorController> keep = bound_;
    const AnimatorState& state = keep->states[state_];
    if (!state.clip || state.clip->events.empty()) return true;
    const double length = state.length();
    // The window (lo, hi]; a state's first step also takes the events at its start time.
    const double lo = fromStart ? from - kTimeSlack : from + kTimeSlack;
    // One step's hi is the next step's lo, so an event on the border is sent once. Going from 0.5
    // to 0.6 covers (0.50001, 0.60001].
    const double hi = to + kTimeSlack;
    double firstLoop = 0, lastLoop = 0;
    if (state.loop) {
        // Going from 0.9 to 2.1 at length 1 spans loops 0 to 2, and an event at 0.5 is sent once,
        // at 1.5. The max covers a fresh start, where lo is just below 0.
        firstLoop = std::max(0.0, std::floor(lo / length));
        lastLoop = std::max(0.0, std::floor(hi / length));
        firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerStep);
    }
    Ref<Animator> self(this);
    const uint64_t generation = generation_;
    // Passes are counted in whole numbers: a double this large no longer steps by one.
    const auto passes = static_cast<int64_t>(lastLoop - firstLoop);
    for (int64_t pass = 0; pass <= passes; ++pass) {
        const double loop = firstLoop + static_cast<double>(pass);
        for (const AnimationEvent& event : state.clip->events) {
            if (event.time > length + kTimeSlack) break;  // past the end of a pass: never reached
            double at = loop * length + event.time;
            if (at <= lo || at > hi) continue;
            GameObject& object = gameObject();
            if (!object.SendMessage(event.message))
                ReportOnce("event:" + keep->path + ":" + event.message,
                           "Animator on '" + name() + "': no receiver for animation event '" +
                               event.message + "' of clip '" + state.clip->name + "'");
            if (!self || generation != generation_) return false;
        }
    }
    return true;
}

int Animator::NextState() {
    const AnimatorController& c = *bound_;
    const double length = c.states[state_].length();
    // The slack is in seconds, so it is divided by the length as well. norm counts whole loops, so
    // an exit time of 0.9 stays reached in the later loops of a looping state.
    const double norm = time_ / length, slack = kTimeSlack / length;
    auto ready = [&](const AnimatorTransition& t) {
        // Without this test a bool that stays true would restart its own target through "Any
        // State" on every Update.
        if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) return false;
        if (t.hasExitTime && norm < t.exitTime - slack) return false;
        for (const AnimatorCondition& k : t.conditions)
            if (values_[k.parameter] != k.expected) return false;
        return true;
    };
    // "Any State" transitions come first, then the current state's, each in listing order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : c.transitions) {
            if ((pass == 0) != (t.from < 0) || (pass == 1 && t.from != state_)) continue;
            if (!ready(t)) continue;
            // Only the transition taken uses up its triggers; one that was refused leaves them set
            // for a later Update. Bools keep their value.
            for (const AnimatorCondition& k : t.conditions)
                if (c.parameters[k.parameter].type == ParameterType::Trigger)
                    values_[k.parameter] = false;
            return t.to;
        }
    }
    return -1;
}

// Without an engine there is no world to ask about the key, so every report is written.
void Animator::ReportOnce(const std::string& key, const std::string& line, LogLevel level) const {
    if (!Engine::exists() || Engine::current().world().FirstReport("Animator:" + key))
        Log::Write(level, line);
}

}  // namespace engine
