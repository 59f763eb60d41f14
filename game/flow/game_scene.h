#pragma once

#include "game/flow/base_scene.h"

namespace game {

/// The playfield: a fresh level record, its panels with only the HUD shown, no music, an empty
/// power meter that refreshes the panels. The board builds itself when the scene's objects start.
class GameScene : public BaseScene {
public:
    void EnterScene() override;
    void AddUIPanelInScene() override;
    /// The base exit, then the power meter forgets its buttons and callbacks.
    void ExiteScene() override;
};

}  // namespace game
