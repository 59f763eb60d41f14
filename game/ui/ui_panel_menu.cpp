/*
 * Turns the menu's buttons into a settings panel and a scene change to the map, which is asked for
 * only while the menu is the current scene and no loading cover is at work.
 */
#include "game/ui/ui_panel_menu.h"

#include "game/flow/game_manager.h"
#include "game/flow/load_scene_manager.h"
#include "game/flow/menu_sccene.h"
#include "game/foundation/prefab_path.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

void UIPanelMenu::Init() {
    addListenerForButton("Play", PrefabPath::AUDIO_CLIP_BTN, [this] { onClickPlay(); });
    addListenerForButton("btn_set", PrefabPath::AUDIO_CLIP_BTN, [] {
        UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_SETTING);
    });
    BaseUI::Init();
}

void UIPanelMenu::onClickPlay() {
    engine::Ref<GameManager> manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Error("UIPanelMenu: no game manager in the scene; Play does nothing");
        return;
    }
    // A second press while the cover closes would queue a second trip to the map.
    if (!dynamic_cast<MenuSccene*>(manager->currentScene.get())) return;
    // A missing loader counts as no cover, so the change still goes ahead without one.
    if (engine::Ref<LoadSceneManager> loader = LoadSceneManager::Instance();
        loader && loader->Covering())
        return;
    manager->ChangeScene(PrefabPath::SCENE_MAP);
}

}  // namespace game
