#pragma once

#include "engine/api.h"

namespace game {

class GameController;

/// The desktop keys of play. Left and Right turn the aim (held, they keep turning at `turnRate`)
/// within the directions a finger can reach on the band, and the aim line shows it as it shows
/// a finger's. Up, or Return while no panel has it, fires along it: the shot is a tap on
/// the aim inside the band, so it goes the finger's way with all its rules (the band,
/// `GamePlaying` only, the catapult's ball). The keyboard keeps the aim until a finger takes it,
/// and shows it again each time play comes back.
///
/// It also cancels the aim of a touch the system took away (the window lost the focus): the
/// board controller must not fire on it. It stands in the scene before the board controller,
/// so that it sees the canceled touch first.
class KeyboardAim : public engine::Behaviour {
public:
    /// The finger id of the keyboard's taps; the platform's fingers count from 1 up.
    static constexpr int kKeyFinger = 1000;

    void Update() override;
    /// Notes whether a panel had Return this frame: the next frame's Return is its own.
    void LateUpdate() override;

    /// The aim, degrees clockwise from straight up.
    float angle() const { return angle_; }
    /// True while the keyboard has the aim.
    bool aiming() const { return aiming_; }
    /// The widest aims a finger can take from the catapult: left (x, negative) and right (y),
    /// in degrees clockwise from straight up, towards the lower corners of the band.
    static engine::Vector2 AimRange(const GameController& controller);
    /// Where the aim line points and the shot's tap goes: on the aim, inside the band and the
    /// screen.
    static engine::Vector2 AimPoint(const GameController& controller, float angle);

    static void Fields(engine::FieldList<KeyboardAim>& f) { f("turnRate", &KeyboardAim::turnRate); }

    /// Degrees a second while Left or Right is held.
    float turnRate = 60;

private:
    void Aim(const GameController& controller);
    void Fire(const GameController& controller);
    /// Hides the aim of a canceled touch and tells the board controller the touch is over.
    void Cancel(GameController& controller);

    float angle_ = 0;
    bool aiming_ = false;
    bool drawn_ = false;  // the keyboard's line shows for this spell of play
    bool returnTakenBefore_ = false;
};

}  // namespace game
