/*
 * Fills the shop for one boost and runs the stored callback when it is paid for. `SetBoost` has to
 * come first: it sets the boost and the callback that both ways of paying use. Gems are settled at
 * once in `OnClikBtnBuy`, while a video goes through the advert manager and comes back later in
 * `OnVedioCompletel`. Granting the boost is left to the callback; the shop itself only takes the
 * gems.
 */
#include "game/shooting/ui_panel_boost_shop.h"

#include <memory>
#include <utility>

#include "game/flow/data_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/monetization/ads_show_succeder.h"
#include "game/monetization/kelvo_ads_manager.h"
#include "game/shooting/boost_manager.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

namespace {

// The entry of `values` for the boost, or the empty value when the template has none.
template <class T>
T At(const std::vector<T>& values, BoostType boost) {
    const auto index = static_cast<size_t>(boost);
    // With 3 entries, boost number 2 gives the last one, and number 3 gives an empty string, 0 or
    // a null sprite, by the array's type.
    return index < values.size() ? values[index] : T{};
}

}  // namespace

void UIPanelBoostShop::Init() {
    addListenerForButton("btn_buy", PrefabPath::AUDIO_CLIP_BTN, [this] { OnClikBtnBuy(); });
    addListenerForButton("btn_close", PrefabPath::AUDIO_CLIP_BTN, [this] { Hide(); });
    addListenerForButton("btn_vedio", PrefabPath::AUDIO_CLIP_BTN, [this] { OnClickBtnVedio(); });
}

std::string UIPanelBoostShop::NumberLabel(BoostType boost) {
    const int granted = BoostManager::ChargesGranted(boost);
    return granted > 0 ? "X" + std::to_string(granted) : std::string();
}

int32_t UIPanelBoostShop::Price() const {
    return At(prices, boostType);
}

void UIPanelBoostShop::SetText(const std::string& path, const std::string& value) {
    if (auto child = m_UiUitil().Get(path); child && child->text()) child->text()->text = value;
}

void UIPanelBoostShop::SetImage(const std::string& path,
                                const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto child = m_UiUitil().Get(path); child && child->image())
        child->image()->sprite = sprite;
}

// Writes every part anew, so nothing of the boost offered before remains: a missing entry blanks
// its text or picture, and a missing price shows as "0".
void UIPanelBoostShop::SetBoost(BoostType boost, std::function<void()> buyCallback) {
    boostType = boost;
    buySuccess = std::move(buyCallback);
    // Activated directly rather than through `Show`, so the sibling order stays as it was.
    gameObject().SetActive(true);
    SetImage("icon", At(icons, boost));
    SetImage("small_icon", At(icons, boost));
    SetText("title", At(titles, boost));
    SetText("description", At(descriptions, boost));
    SetText("small_description", At(small_description_str, boost));
    SetText("text_number", NumberLabel(boost));
    SetText("price", std::to_string(Price()));
}

void UIPanelBoostShop::OnClikBtnBuy() {
    DataManager& data = *DataManager::Instance();
    // Read before the callback runs, so the amount checked is the amount taken even if the
    // callback sets another boost.
    const int32_t price = Price();
    // A balance equal to the price is enough: 10 gems buy a boost priced at 10.
    if (data.gems() < price) {
        UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_GEMSHOP);
        return;
    }
    if (buySuccess) buySuccess();
    Hide();
    data.SpendGems(price);
}

void UIPanelBoostShop::OnClickBtnVedio() {
    auto adverts = KelvoAdsManager::Instance();
    if (!adverts) {
        engine::Log::Info("UIPanelBoostShop: no advert manager; no video requested for " +
                          std::string(ToString(boostType)));
        return;
    }
    // The shop may be gone when the answer comes: then nobody is paid.
    engine::Ref<UIPanelBoostShop> shop = this;
    adverts->ShowRewardedVideo(rewardType::COIN,
                               std::make_shared<AdsShowSucceder>([shop](bool watched) {
                                   if (shop) shop->OnVedioCompletel(watched);
                               }));
}

void UIPanelBoostShop::OnVedioCompletel(bool result) {
    if (!result) return;
    // Hiding comes first, so a callback that offers another boost leaves the shop open. `Hide`
    // does not touch `buySuccess`, which is still there to call.
    Hide();
    if (buySuccess) buySuccess();
}

}  // namespace game
