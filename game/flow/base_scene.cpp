/*
 * Adds a scene's panels on entry and clears the panel registry on exit.
 */
#include "game/flow/base_scene.h"

#include "game/ui/ui_panel_manager.h"

namespace game {

void BaseScene::EnterScene() {
    AddUIPanelInScene();
}

void BaseScene::ExiteScene() {
    UIPanelManager::Instance()->ClearUIPool();
}

}  // namespace game
