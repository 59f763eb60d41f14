/*
 * Wires two buttons that both end in ReturnToMap() and, at each Show(), writes the current level's
 * number into "Text/text_level".
 */
#include "game/ui/ui_panel_failed.h"

#include <string>

#include "game/flow/data_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/ui/return_to_map.h"

namespace game {

void UIPanelFailed::Init() {
    BaseUI::Init();
    addListenerForButton("btn_map", PrefabPath::AUDIO_CLIP_BTN, [] { ReturnToMap(); });
    addListenerForButton("btn_restart", PrefabPath::AUDIO_CLIP_BTN, [this] {
        // The panel is hidden before the scene change is requested; btn_map leaves it up.
        Hide();
        ReturnToMap();
    });
}

void UIPanelFailed::Show() {
    BaseUI::Show();
    if (auto level = m_UiUitil().Get("Text/text_level"); level && level->text())
        level->text()->text = "Level:  " + std::to_string(DataManager::Instance()->currentLevel());
}

}  // namespace game
