/*
 * Sets up the scene-change cover, which starts out inactive and behind its siblings.
 */
#include "game/ui/loading_panel.h"

namespace game {

void LoadingPanel::Init() {
    BaseUI::Init();
    Hide();
}

}  // namespace game
