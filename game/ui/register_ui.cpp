#include "game/ui/register_ui.h"

#include "engine/api.h"
#include "game/ui/base_ui.h"
#include "game/ui/loading_panel.h"
#include "game/ui/ui_panel_play_banner.h"
#include "game/ui/ui_panel_tips.h"
#include "game/ui/uitl.h"

namespace game {

void RegisterUiComponents() {
    using engine::Behaviour;
    using engine::ComponentTypes;

    ComponentTypes::Add<Uitl>("Uitl").Base<Behaviour>();
    ComponentTypes::Add<BaseUI>("BaseUI").Base<Behaviour>();
    ComponentTypes::Add<LoadingPanel>("LoadingPanel").Base<BaseUI>();
    // The caption's animation ends by hiding it.
    ComponentTypes::Add<UIPanelTips>("UIPanelTips")
        .Base<BaseUI>()
        .Message("Stop", &UIPanelTips::Stop)
        .Message("Hide", [](UIPanelTips& tips) { tips.Hide(); });
    // The banner's animation ends by calling stop().
    ComponentTypes::Add<UIPanelPlayBanner>("UIPanelPlayBanner")
        .Base<BaseUI>()
        .Message("stop", &UIPanelPlayBanner::stop);
}

}  // namespace game
