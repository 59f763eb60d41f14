/*
 * Refills the lives by one of two routes, gems in BuyLife() or a watched video in ShowAds(), and
 * both end in DataManager's RestoreLifes(). While the shop is open, Update() rewrites the
 * countdown and compares the lives held with life_number, the count last drawn, so the hearts are
 * repainted only after a gain. The label and the purchase both take their price from Cost().
 */
#include "game/ui/ui_panel_menu_life_shop.h"

#include <algorithm>
#include <optional>
#include <string>

#include "game/flow/data_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/levels/game_editor_base.h"
#include "game/monetization/ads_show_succeder.h"
#include "game/monetization/kelvo_ads_manager.h"
#include "game/ui/life_countdown.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

namespace {

constexpr const char* kHearts = "heatrs";
// The reward notice's entry for lives.
constexpr const char* kLifeReward = "1";

}  // namespace

int32_t UIPanelMenuLifeShop::Cost() {
    return SceneConstants().CostIfRefill;
}

void UIPanelMenuLifeShop::Init() {
    addListenerForButton("btn_close", PrefabPath::AUDIO_CLIP_BTN, [this] { Hide(); });
    addListenerForButton("btn_buy", PrefabPath::AUDIO_CLIP_BTN, [this] { BuyLife(); });
    addListenerForButton("btn_video", PrefabPath::AUDIO_CLIP_BTN, [this] { ShowAds(0); });
    // A text_time that is already set is kept; the child is looked up only when it is null.
    if (auto child = text_time ? nullptr : m_UiUitil().Get("text_nextlifetime"))
        text_time = child->text();
    BaseUI::Init();
    ShowPrice();
}

// The label shows what the button charges, whatever the template says.
void UIPanelMenuLifeShop::ShowPrice() {
    if (auto price = m_UiUitil().Get("btn_buy/text_price"); price && price->text())
        price->text()->text = std::to_string(Cost());
}

void UIPanelMenuLifeShop::Show() {
    BaseUI::Show();
    ShowPrice();
    // The whole row goes gray first, because updateLifeNumber() paints only the full hearts. With
    // 5 hearts and 2 lives, all 5 turn gray, then hearts 0 and 1 turn pink; without this step a
    // reopened shop could keep pink hearts for lives since lost.
    PaintHearts(0, -1, life_sprite_gray);
    updateLifeNumber(DataManager::Instance()->lifes());
    ShowCountdown();
}

void UIPanelMenuLifeShop::PaintHearts(int first, int last,
                                      const std::shared_ptr<engine::Sprite>& sprite) {
    engine::Transform* hearts = transform().Find(kHearts);
    if (!hearts) return;
    // `last` is exclusive, and a negative one means the whole row. It is cut to the hearts that
    // exist: with 5 children, 7 ends at 5, while 0 paints nothing.
    const int end = last < 0 ? hearts->childCount() : std::min(last, hearts->childCount());
    for (int i = first; i < end; ++i)
        if (auto* image = hearts->GetChild(i)->gameObject().GetComponent<engine::Image>())
            image->sprite = sprite;
}

void UIPanelMenuLifeShop::updateLifeNumber(int number) {
    PaintHearts(0, number, life_sprite_pink);
    life_number = number;
}

void UIPanelMenuLifeShop::ShowCountdown() {
    if (!text_time) return;
    const std::optional<std::string> left = LifeCountdown();
    // At full lives there is nothing to count, so the label is switched off and the record keeps
    // its last text.
    text_time->setEnabled(left.has_value());
    if (!left) return;
    text_time->text = kNextLifeText + *left;
    // The record keeps what the shop shows.
    DataManager::Instance()->timeForReps = text_time->text;
}

void UIPanelMenuLifeShop::Update() {
    ShowCountdown();
    // Hearts only fill up here: a life regained while the shop is open.
    if (const int lifes = DataManager::Instance()->lifes(); life_number < lifes)
        updateLifeNumber(lifes);
}

void UIPanelMenuLifeShop::BuyLife() {
    DataManager& data = *DataManager::Instance();
    if (data.lifes() >= data.CapOfLife) {
        engine::Log::Info("UIPanelMenuLifeShop: the lives are full; no refill is sold");
        return;
    }
    // Read once, so the check and the charge use the same amount. Holding exactly the price is
    // enough: at a cost of 12, 12 gems buy and 11 open the gem shop.
    const int32_t cost = Cost();
    if (data.gems() < cost) {
        UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_GEMSHOP);
        return;
    }
    data.SpendGems(cost);
    data.RestoreLifes();
    Hide();
}

void UIPanelMenuLifeShop::ShowAds(int /*type*/) {
    engine::Ref<KelvoAdsManager> adverts = KelvoAdsManager::Instance();
    if (!adverts) {
        engine::Log::Info("UIPanelMenuLifeShop: no advert manager; no video for lives");
        return;
    }
    // The shop may be gone when the answer comes: a watched video still refills.
    engine::Ref<UIPanelMenuLifeShop> shop = this;
    adverts->ShowRewardedVideo(rewardType::LIFE,
                               std::make_shared<AdsShowSucceder>([shop](bool watched) {
                                   // With the shop gone there is no panel to hide, so the lives
                                   // are refilled directly and no reward notice is shown.
                                   if (shop) {
                                       shop->showSuccesfull(watched);
                                   } else if (watched) {
                                       DataManager::Instance()->RestoreLifes();
                                   }
                               }));
}

void UIPanelMenuLifeShop::showSuccesfull(bool issuccesfull) {
    if (!issuccesfull) return;
    UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_REWARD, kLifeReward);
    DataManager::Instance()->RestoreLifes();
    Hide();
}

}  // namespace game
