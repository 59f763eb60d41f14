#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"

namespace engine {

/// Which clock drives an animator.
enum class AnimatorUpdateMode {
    Normal,
    /// Real frame time: plays on while `Time::timeScale` is 0 (pause panels).
    UnscaledTime,
};
bool FromName(std::string_view name, AnimatorUpdateMode& out);

/// Plays the states of a controller on its object and the descendants the clips name.
///
/// The animation system advances every enabled animator on an active object once a frame, after
/// the Updates, coroutines and tweens; animation events call `GameObject::SendMessage` on this
/// object when play crosses their time. Deactivating the object or disabling the animator
/// rewinds it: next time it starts again from the default state with default parameters.
/// Without a controller it does nothing.
class Animator : public Behaviour {
public:
    static void Fields(FieldList<Animator>& f);

    std::shared_ptr<AnimatorController> controller;
    /// Multiplies every state's speed (negative plays nothing).
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// Switches to the state, `normalizedTime` into it; the pose follows on the next `Update`
    /// (`Update(0)` poses at once). There is one layer, 0.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    /// Sets a trigger; it stays set until a transition it allows fires (or `ResetTrigger`).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    /// Advances the current state by `dt` seconds, sends the events crossed, poses the tree,
    /// then takes at most one transition (whose new state is posed at once).
    void Update(float dt);
    using Behaviour::Update;  // the frame hook stays visible beside the system's step

    /// The current state's name; empty without a controller.
    const std::string& currentStateName() const;
    /// Time in the current state over its length: past 1 once a one-shot state has finished,
    /// loops plus the fraction of the current loop for a looping one.
    float normalizedTime() const;
    bool IsInState(std::string_view stateName) const;

    void OnDisable() override;

private:
    // Takes up the controller when it changed since the last call; false without one.
    bool Bind() const;
    void Enter(int state, float normalizedTime) const;
    void ApplyPose();
    // Sends the events in the window of state time (from, to]; false when a handler switched
    // the state, rewound the animator or destroyed it.
    bool FireEvents(double from, double to, bool fromStart);
    int NextState();
    int Parameter(std::string_view name, const char* use) const;
    void ReportOnce(const std::string& key, const std::string& line,
                    LogLevel level = LogLevel::Error) const;

    // The machine's run-time state; bound lazily so const queries see a started machine.
    mutable std::shared_ptr<AnimatorController> bound_;
    mutable std::vector<bool> values_;
    mutable int state_ = -1;
    mutable double time_ = 0;
    mutable bool fresh_ = true;  // entered the state and no Update has run in it yet
    mutable uint64_t generation_ = 0;
};

}  // namespace engine
