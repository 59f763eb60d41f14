/*
 * Asks before a level is left, holding the board from Show() to Hide(). "btn_no" and "btn_close"
 * share a handler that only hides the dialog, while "btn_yes" also spends a life and changes to
 * the map scene.
 */
#include "game/ui/ui_panel_warning.h"

#include "game/flow/data_manager.h"
#include "game/flow/game_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/ui/dialog_animation.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

void UIPanelWarning::Init() {
    BaseUI::Init();
    addListenerForButton("btn_close", PrefabPath::AUDIO_CLIP_BTN, [this] { onClickBtnNo(); });
    addListenerForButton("btn_no", PrefabPath::AUDIO_CLIP_BTN, [this] { onClickBtnNo(); });
    addListenerForButton("btn_yes", PrefabPath::AUDIO_CLIP_BTN, [this] { onClickBtnYes(); });
}

void UIPanelWarning::Show() {
    // A hold of its own, as the pause dialog is hidden before this one opens.
    freeze.Hold();
    BaseUI::Show();
    RestartOpening(m_Animator);
}

void UIPanelWarning::Hide() {
    freeze.Release();
    BaseUI::Hide();
}

void UIPanelWarning::onClickBtnNo() {
    UIPanelManager::Instance()->HideUIPanel(PrefabPath::UIPANEL_WARNING);
}

void UIPanelWarning::onClickBtnYes() {
    // Hidden first, so the board's hold is released before the scene changes.
    UIPanelManager::Instance()->HideUIPanel(PrefabPath::UIPANEL_WARNING);
    DataManager::Instance()->SpendLife(1);
    if (engine::Ref<GameManager> manager = GameManager::Instance())
        manager->ChangeScene(PrefabPath::SCENE_MAP);
    else
        engine::Log::Error("UIPanelWarning: no game manager; the level cannot be left");
}

}  // namespace game
