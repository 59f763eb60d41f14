#pragma once

#include "game/flow/base_scene.h"

namespace game {

/// The start scene: its menu panel, left as its template shows it.
class MenuSccene : public BaseScene {
public:
    void AddUIPanelInScene() override;
};

}  // namespace game
