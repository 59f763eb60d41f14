#pragma once

#include "game/flow/base_scene.h"

namespace game {

/// The level map: its panels with only the map shown (the congratulation above it when the
/// last level was just won), the level buttons heard, the map's music.
class MapScene : public BaseScene {
public:
    void EnterScene() override;
    void AddUIPanelInScene() override;
    /// The base exit, then the level buttons are no longer heard.
    void ExiteScene() override;
};

}  // namespace game
