/*
 * Closes the hint on the button or on the BlockedGame state, both through onClickBtnClose().
 */
#include "game/ui/ui_panel_tutorial.h"

#include "game/flow/game_event.h"
#include "game/foundation/prefab_path.h"
#include "game/ui/dialog_animation.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

void UIPanelTutorial::Init() {
    BaseUI::Init();
    addListenerForButton("btn_close", PrefabPath::AUDIO_CLIP_BTN, [this] { onClickBtnClose(); });
}

void UIPanelTutorial::Show() {
    BaseUI::Show();
    RestartOpening(m_Animator);
    // The player who follows the hint needs it no more.
    firstShot = GameEvent::OnStatus.Subscribe([this](GameState state) {
        // The subscription outlives the hiding of the panel; the active test keeps later shots
        // from closing it again.
        if (state == GameState::BlockedGame && gameObject().activeSelf()) onClickBtnClose();
    });
}

void UIPanelTutorial::OnDestroy() {
    // The listener captures `this`, so it must end with the panel.
    firstShot.Reset();
}

void UIPanelTutorial::onClickBtnClose() {
    UIPanelManager::Instance()->HideUIPanel(PrefabPath::UIPANEL_TUTORIAL);
}

}  // namespace game
