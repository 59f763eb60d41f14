/*
 * Makes the interface's component types known to the engine by name, in a single pass. Each entry
 * gives a type its base and, where it has them, the fields that content fills and the messages
 * that an animation can send. BaseUI is registered ahead of the panels that name it as their base,
 * and the stored position format ahead of the ResolutionAdjuster, whose `storage` field holds such
 * an asset. No component is created here.
 */
#include "game/ui/register_ui.h"

#include "engine/api.h"
#include "game/shooting/power_item.h"
#include "game/shooting/ui_panel_boost.h"
#include "game/shooting/ui_panel_boost_shop.h"
#include "game/ui/background_ctr.h"
#include "game/ui/base_ui.h"
#include "game/ui/camera_size_ctr.h"
#include "game/ui/dialog_keys.h"
#include "game/ui/loading_panel.h"
#include "game/ui/ratio_pos_scriptable.h"
#include "game/ui/resolution_adjuster.h"
#include "game/ui/target_ui_item.h"
#include "game/ui/ui_panel_congratulation.h"
#include "game/ui/ui_panel_failed.h"
#include "game/ui/ui_panel_failed_banner.h"
#include "game/ui/ui_panel_game.h"
#include "game/ui/ui_panel_map.h"
#include "game/ui/ui_panel_menu.h"
#include "game/ui/ui_panel_menu_gem_shop.h"
#include "game/ui/ui_panel_menu_life_shop.h"
#include "game/ui/ui_panel_menu_play.h"
#include "game/ui/ui_panel_pause.h"
#include "game/ui/ui_panel_play_banner.h"
#include "game/ui/ui_panel_reward.h"
#include "game/ui/ui_panel_setting.h"
#include "game/ui/ui_panel_tips.h"
#include "game/ui/ui_panel_tutorial.h"
#include "game/ui/ui_panel_warning.h"
#include "game/ui/ui_panel_win.h"
#include "game/ui/ui_panel_win_banner.h"
#include "game/ui/uitl.h"

namespace game {

// The quoted strings are the registered names, and each is spelled like its C++ type or member.
// Renaming a member in C++ changes only the pointer beside the string; changing the string breaks
// the match with content that uses the old name.
void RegisterUiComponents() {
    using engine::Behaviour;
    using engine::ComponentTypes;

    ComponentTypes::Add<Uitl>("Uitl").Base<Behaviour>();
    // The two fields name the buttons that DialogKeys clicks for Return and Escape, so a panel's
    // content chooses them without code. They are listed once here, and the panels below list only
    // what they add.
    ComponentTypes::Add<BaseUI>("BaseUI")
        .Base<Behaviour>()
        .Field("defaultButton", &BaseUI::defaultButton)
        .Field("cancelButton", &BaseUI::cancelButton);
    // Shares the panel base but never enters the panel pool, so a pass over the pooled panels,
    // such as hiding them all, does not touch the cover.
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
    // The boost shop and the confirmation of a boost bought; their texts and prices are content.
    ComponentTypes::Add<UIPanelBoostShop>("UIPanelBoostShop")
        .Base<BaseUI>()
        .Field("icons", &UIPanelBoostShop::icons)
        .Field("titles", &UIPanelBoostShop::titles)
        .Field("descriptions", &UIPanelBoostShop::descriptions)
        .Field("small_description_str", &UIPanelBoostShop::small_description_str)
        .Field("prices", &UIPanelBoostShop::prices);
    // Has picture and text lists of its own, apart from the shop's icons, titles and descriptions:
    // a text changed in one dialog stays as it was in the other.
    ComponentTypes::Add<UIPanelBoost>("UIPanelBoost")
        .Base<BaseUI>()
        .Field("sprites", &UIPanelBoost::sprites)
        .Field("info_strings", &UIPanelBoost::info_strings)
        .Field("title_strings", &UIPanelBoost::title_strings);

    // The end-of-level dialogs, the gem shop and the reward notice.
    ComponentTypes::Add<UIPanelWInBanner>("UIPanelWInBanner")
        .Base<BaseUI>()
        .Message("stop", &UIPanelWInBanner::stop);
    // Registers no stop message, unlike the play and win banners: this one is an offer that stays
    // up until the player closes it, buys the moves or has watched the video.
    ComponentTypes::Add<UIPanelFailedBanner>("UIPanelFailedBanner").Base<BaseUI>();
    // Needs no fields: Init wires its buttons and Show fills in the level number.
    ComponentTypes::Add<UIPanelFailed>("UIPanelFailed").Base<BaseUI>();
    // The underscore is part of the registered name. Field names belong to their type, so `_stars`
    // here and `stars` on the game screen are separate entries that can hold different things.
    ComponentTypes::Add<UIPanelWin>("UIPanelWin")
        .Base<BaseUI>()
        .Field("_stars", &UIPanelWin::_stars)
        .Field("scoreNumber", &UIPanelWin::scoreNumber);
    ComponentTypes::Add<UIPanelCongratulation>("UIPanelCongratulation").Base<BaseUI>();
    ComponentTypes::Add<UIPanelMenuGemShop>("UIPanelMenuGemShop").Base<BaseUI>();
    // Similar fields are spelled differently here, `strings_titel` beside `text_title` and
    // `strings_info` beside `text_Info`; content has to use each one exactly as written.
    ComponentTypes::Add<UIPanelReward>("UIPanelReward")
        .Base<BaseUI>()
        .Field("sprites", &UIPanelReward::sprites)
        .Field("strings_titel", &UIPanelReward::strings_titel)
        .Field("strings_info", &UIPanelReward::strings_info)
        .Field("icon", &UIPanelReward::icon)
        .Field("text_title", &UIPanelReward::text_title)
        .Field("text_Info", &UIPanelReward::text_Info);
    // The life shop.
    ComponentTypes::Add<UIPanelMenuLifeShop>("UIPanelMenuLifeShop")
        .Base<BaseUI>()
        .Field("text_time", &UIPanelMenuLifeShop::text_time)
        .Field("life_number", &UIPanelMenuLifeShop::life_number)
        .Field("life_sprite_gray", &UIPanelMenuLifeShop::life_sprite_gray)
        .Field("life_sprite_pink", &UIPanelMenuLifeShop::life_sprite_pink);
    // The in-game dialogs and the desktop keys that answer them.
    ComponentTypes::Add<UIPanelTutorial>("UIPanelTutorial").Base<BaseUI>();
    ComponentTypes::Add<UIPanelPause>("UIPanelPause").Base<BaseUI>();
    ComponentTypes::Add<UIPanelWarning>("UIPanelWarning").Base<BaseUI>();
    // Not a panel but a plain behaviour on a persistent object. It takes no fields because it acts
    // on whichever pooled panel is on top when a key is pressed.
    ComponentTypes::Add<DialogKeys>("DialogKeys").Base<Behaviour>();
    // The game screen and its target slots.
    ComponentTypes::Add<UIPanelGame>("UIPanelGame")
        .Base<BaseUI>()
        .Field("stars", &UIPanelGame::stars)
        .Field("checks", &UIPanelGame::checks)
        .Field("adds", &UIPanelGame::adds);
    // A slot inside the game screen that is still a BaseUI, because showItem finds its icon and
    // its text through the lookup it inherits.
    ComponentTypes::Add<targetUIItem>("targetUIItem").Base<BaseUI>();
    // The power buttons are panel elements of the game screen.
    ComponentTypes::Add<PowerItem>("PowerItem")
        .Base<BaseUI>()
        .Field("fillRect", &PowerItem::fillRect)
        .Field("color", &PowerItem::color)
        .Field("light", &PowerItem::light)
        .Field("powerup", &PowerItem::powerup)
        .Field("anim", &PowerItem::anim)
        .Field("lightningEffect", &PowerItem::lightningEffect);
    // The settings dialog.
    ComponentTypes::Add<UIPanelSetting>("UIPanelSetting").Base<BaseUI>();
    // The title menu, the map's top bar and the level-start dialog.
    ComponentTypes::Add<UIPanelMenu>("UIPanelMenu").Base<BaseUI>();
    ComponentTypes::Add<UIPanelMap>("UIPanelMap")
        .Base<BaseUI>()
        .Field("text_time", &UIPanelMap::text_time);
    ComponentTypes::Add<UIPanelMenuPlay>("UIPanelMenuPlay")
        .Base<BaseUI>()
        .Field("stars", &UIPanelMenuPlay::stars)
        .Field("power_item", &UIPanelMenuPlay::power_item);
    // The screen's shape: the camera size, the per-size positions and the level backgrounds.
    RatioPosScriptable::RegisterKind();
    // Its `sizeChosen` event is what each enabled ResolutionAdjuster listens to, so the two work
    // as a pair when the window changes shape.
    ComponentTypes::Add<CameraSizeCtr>("CameraSizeCtr").Base<Behaviour>();
    // `ratioList` holds plain elements whose parts are named by RatioPosElement::Fields, while
    // `storage` refers to a whole asset that the content store can read only through the kind
    // registered above.
    ComponentTypes::Add<ResolutionAdjuster>("ResolutionAdjuster")
        .Base<Behaviour>()
        .Field("ratioList", &ResolutionAdjuster::ratioList)
        .Field("storage", &ResolutionAdjuster::storage);
    ComponentTypes::Add<BackgroundCtr>("BackgroundCtr")
        .Base<Behaviour>()
        .Field("pictures", &BackgroundCtr::pictures);
    ComponentTypes::Add<BackgroundCover>("BackgroundCover").Base<Behaviour>();
}

}  // namespace game
