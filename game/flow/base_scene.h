#pragma once

namespace game {

/// One scene of the game as the game manager sees it: which panels it needs and what else to
/// set up on entry and to undo on exit. Each subclass is named exactly like its scene.
class BaseScene {
public:
    virtual ~BaseScene() = default;

    /// Adds the scene's panels.
    virtual void EnterScene();
    virtual void AddUIPanelInScene() = 0;
    /// Clears the panel registry; the panels themselves go with their scene.
    virtual void ExiteScene();
};

}  // namespace game
