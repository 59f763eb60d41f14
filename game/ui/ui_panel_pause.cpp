/*
 * Holds the board from Show() to Hide() and sends both buttons through UIPanelManager.
 */
#include "game/ui/ui_panel_pause.h"

#include "game/foundation/prefab_path.h"
#include "game/ui/dialog_animation.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

void UIPanelPause::Init() {
    BaseUI::Init();
    addListenerForButton("btn_resume", PrefabPath::AUDIO_CLIP_BTN, [this] { onClickBtnMap(); });
    addListenerForButton("btn_quit", PrefabPath::AUDIO_CLIP_BTN, [this] { onClickBtnQuit(); });
}

void UIPanelPause::Show() {
    freeze.Hold();
    BaseUI::Show();
    RestartOpening(m_Animator);
}

void UIPanelPause::Hide() {
    freeze.Release();
    BaseUI::Hide();
}

// Opens no map, whatever its name says: it is wired to "btn_resume" and just closes the pause.
void UIPanelPause::onClickBtnMap() {
    UIPanelManager::Instance()->HideUIPanel(PrefabPath::UIPANEL_PAUSE);
}

void UIPanelPause::onClickBtnQuit() {
    UIPanelManager& panels = *UIPanelManager::Instance();
    panels.HideUIPanel(PrefabPath::UIPANEL_PAUSE);
    // The warning takes its own BoardFreeze in Show(), so it doesn't depend on the pause's hold,
    // which ends when the pause hides.
    panels.ShownPanel(PrefabPath::UIPANEL_WARNING);
}

}  // namespace game
