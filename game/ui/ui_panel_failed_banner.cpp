/*
 * Offers two ways to continue a level, and a close button that sets GameOver instead. The purchase
 * raises the move limit and sets the game state itself, while the video hands over to
 * GameManager::GoOnFailed() once its callback reports success. Cost() and ExtraMoves() feed both
 * the labels and the purchase, so what is shown and what is applied have one source.
 */
#include "game/ui/ui_panel_failed_banner.h"

#include <memory>
#include <string>

#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/flow/game_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/map_manager.h"
#include "game/monetization/ads_show_succeder.h"
#include "game/monetization/kelvo_ads_manager.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

int32_t UIPanelFailedBanner::Cost() {
    return SceneConstants().FailedCost;
}

int32_t UIPanelFailedBanner::ExtraMoves() {
    return SceneConstants().ExtraFailedMoves;
}

void UIPanelFailedBanner::Init() {
    BaseUI::Init();
    addListenerForButton("btn_close", PrefabPath::AUDIO_CLIP_BTN, [this] {
        Hide();
        SetGameState(GameState::GameOver);
    });
    addListenerForButton("btn_buy", PrefabPath::AUDIO_CLIP_BTN, [this] { OnClickBtnBuyBall(); });
    addListenerForButton("btn_video", PrefabPath::AUDIO_CLIP_BTN, [this] { OnClickBtnReward(); });
    ShowPrice();
}

// The labels show what the button charges and gives, whatever the scene sets them to.
void UIPanelFailedBanner::ShowPrice() {
    if (auto price = m_UiUitil().Get("btn_buy/text_price"); price && price->text())
        price->text()->text = std::to_string(Cost());
    if (auto moves = m_UiUitil().Get("text_moves"); moves && moves->text())
        moves->text()->text = "+" + std::to_string(ExtraMoves()) + " Moves";
}

// The labels are written again on each show, so they follow the scene constants in force now and
// not those at Init().
void UIPanelFailedBanner::Show() {
    BaseUI::Show();
    ShowPrice();
    if (engine::Ref<SoundManager> sound = SoundManager::Instance())
        sound->PlayUISound(std::string(PrefabPath::AUDIO_CLIP_BANER) + "1");
}

void UIPanelFailedBanner::OnClickBtnBuyBall() {
    DataManager& data = *DataManager::Instance();
    const int32_t cost = Cost();
    // A balance equal to the cost is enough: at a cost of 70, 70 gems pay and 69 open the shop.
    // The early return leaves the gems, the move limit and the game state untouched.
    if (data.gems() < cost) {
        UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_GEMSHOP);
        return;
    }
    data.SpendGems(cost);
    MapManager& level = *MapManager::Instance();
    // The extra moves are added to the current limit and do not replace it: a limit of 20 with 5
    // extra moves becomes 25.
    level.setLimitAmount(level.LimitAmount() + static_cast<float>(ExtraMoves()));
    SetGameState(GameState::WaitAfterClose);
    Hide();
}

void UIPanelFailedBanner::OnClickBtnReward() {
    engine::Ref<KelvoAdsManager> adverts = KelvoAdsManager::Instance();
    if (!adverts) {
        engine::Log::Info("UIPanelFailedBanner: no advert manager; no video to continue with");
        return;
    }
    // The banner may be gone when the answer comes: then the level is not continued.
    engine::Ref<UIPanelFailedBanner> banner = this;
    adverts->ShowRewardedVideo(rewardType::CONTINUE,
                               std::make_shared<AdsShowSucceder>([banner](bool watched) {
                                   if (banner) banner->showAdsCallback(watched);
                               }));
}

void UIPanelFailedBanner::showAdsCallback(bool result) {
    if (!result) return;
    // The manager is looked up before anything is hidden, so a failure here leaves the banner on
    // screen with its other choices still open.
    engine::Ref<GameManager> manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Error("UIPanelFailedBanner: no GameManager; the level cannot continue");
        return;
    }
    manager->GoOnFailed();
    // Hiding goes by path through the panel pool; a banner that is not pooled is logged as an
    // error there and not hidden.
    UIPanelManager::Instance()->HideUIPanel(PrefabPath::UIPANEL_FAILED_BANNER);
}

}  // namespace game
