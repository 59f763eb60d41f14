#pragma once

#include "engine/api.h"

namespace game {

/// The swap button under the shooter; on the desktop the space bar swaps as well.
class arrowController : public engine::Behaviour {
public:
    /// Takes the button of this object and listens to its clicks.
    void Awake() override;
    /// Space does what a click does.
    void Update() override;
    /// Forgets every click listener of the button.
    void OnDestroy() override;

    /// Swaps the current and the next ball, only while the player may shoot.
    void onClickBtnArrow();

    engine::Ref<engine::Button> btn_arrow;
};

}  // namespace game
