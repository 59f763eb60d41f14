#pragma once

#include <string>

#include "engine/api.h"

namespace game {

/// The moves (or seconds) left on the game screen, on the text named "text_move": white with
/// room to spare, red with its outline and a pulsing alert from 5 down while play goes on.
class MoveItem : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    /// What the counter shows for that many moves or seconds left.
    static std::string Label(float limitAmount);
    /// Whether that many left, in that state, calls for the alert.
    static bool Alerting(float limitAmount, bool playing);

    /// The text component on the same object.
    engine::Ref<engine::Text> move_text;

    /// The name of the one object this counter drives.
    static constexpr const char* kName = "text_move";
    /// From this many left the counter turns red.
    static constexpr float kAlertAt = 5;
    /// The animator's state that pulses the counter once; "idle" holds it still.
    static constexpr const char* kAlertState = "alert";
    static constexpr const char* kIdleState = "idle";

private:
    bool AlertPlaying() const;

    engine::Ref<engine::Animator> animation;
};

}  // namespace game
