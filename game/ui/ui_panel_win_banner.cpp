/*
 * Shows the banner, then plays the clip whose path is the banner constant with "1" appended.
 */
#include "game/ui/ui_panel_win_banner.h"

#include <string>

#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"

namespace game {

void UIPanelWInBanner::Show() {
    BaseUI::Show();
    if (engine::Ref<SoundManager> sound = SoundManager::Instance())
        sound->PlayUISound(std::string(PrefabPath::AUDIO_CLIP_BANER) + "1");
}

}  // namespace game
