/*
 * Supplies one panel through the AddUIPanelInScene hook; entry and exit are inherited from
 * BaseScene.
 */
#include "game/flow/menu_sccene.h"

#include "game/foundation/prefab_path.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

void MenuSccene::AddUIPanelInScene() {
    UIPanelManager::Instance()->addUIPanelInCuretnSceneAndInit(PrefabPath::UIPANEL_MENU);
}

}  // namespace game
