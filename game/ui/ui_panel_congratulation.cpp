/*
 * Wires btn_map and btn_restart to one shared handler that calls ReturnToMap() directly, without
 * hiding the panel first.
 */
#include "game/ui/ui_panel_congratulation.h"

#include "game/foundation/prefab_path.h"
#include "game/ui/return_to_map.h"

namespace game {

void UIPanelCongratulation::Init() {
    BaseUI::Init();
    for (const char* button : {"btn_map", "btn_restart"})
        addListenerForButton(button, PrefabPath::AUDIO_CLIP_BTN, [] { ReturnToMap(); });
}

}  // namespace game
