#include "game/flow/map_scene.h"

#include "game/flow/game_manager.h"
#include "game/foundation/loader.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/game_editor_base.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

namespace {

// The item catalogue with the game's constants, as the game scene holds it.
constexpr const char* kCatalogue = "Prefabs/Other/GameEditorBase";

}  // namespace

void MapScene::EnterScene() {
    // The level-start dialog reads levels against the catalogue and the shops charge the
    // scene's prices: a map scene without that object gets the game's own.
    if (!GameEditorBase::Instance()) Loader::InstantilGameObject(kCatalogue);
    AddUIPanelInScene();
    UIPanelManager& panels = *UIPanelManager::Instance();
    // Hiding the level-start panel also sets the state back to the map.
    panels.HideAllPanel();
    panels.ShownPanel(PrefabPath::UIPANEL_MAP);
    // The state's return to the map may have opened the congratulation for the last level
    // while the panels were hidden; the map shown after it must not cover it.
    if (engine::Ref<BaseUI> congratulation = panels.GetBaseUI(PrefabPath::UIPANEL_CONGRATULATION);
        congratulation && congratulation->gameObject().activeSelf())
        congratulation->transform().SetAsLastSibling();
    if (engine::Ref<GameManager> manager = GameManager::Instance())
        manager->RegesiterLevelMapEvent();
    if (engine::Ref<SoundManager> sound = SoundManager::Instance())
        sound->PlayBGMusic(PrefabPath::AUDIO_CLIP_BGMUISC_MAP);
}

void MapScene::AddUIPanelInScene() {
    UIPanelManager& panels = *UIPanelManager::Instance();
    for (const char* path :
         {PrefabPath::UIPANEL_MAP, PrefabPath::UIPANEL_MENUPLAY, PrefabPath::UIPANEL_SETTING,
          PrefabPath::UIPANEL_GEMSHOP, PrefabPath::UIPANEL_LIFESHOP, PrefabPath::UIPANEL_REWARD})
        panels.addUIPanelInCuretnSceneAndInit(path);
}

void MapScene::ExiteScene() {
    BaseScene::ExiteScene();
    // Pairs with the registration in EnterScene, so a later entry does not register on top of an
    // old one.
    if (engine::Ref<GameManager> manager = GameManager::Instance()) manager->RemoveLevelMapEvent();
}

}  // namespace game
