/*
 * Sells gem packs by position: pack i on the panel is entry i of the store's catalogue, looked up
 * afresh through Pack() whenever the labels are written or a pack is bought. A purchase needs the
 * same product in two places, the catalogue and the PurchaseManager's list, and the catalogue's
 * gem count is copied into that list before the store is asked. The video item takes a separate
 * path: a static callback goes to the advert manager, and gems are added when it reports true.
 */
#include "game/ui/ui_panel_menu_gem_shop.h"

#include <memory>
#include <utility>
#include <vector>

#include "game/flow/data_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/monetization/ads_show_succeder.h"
#include "game/monetization/kelvo_ads_manager.h"
#include "game/monetization/pruchase_scusse.h"
#include "game/monetization/purchase_manager.h"
#include "game/monetization/zyr_managr.h"
#include "game/ui/ui_panel_manager.h"
#include "services/store/store_product.h"

namespace game {

namespace {

// Item1 is the video item, which is why the paid packs start at Item2.
constexpr const char* kVideoItem = "ScrollView/Content/Item1/btn_buy";
// Shown on a pack until the store has read its catalogue.
constexpr const char* kUnknown = "...";

// A missing child, or one without a text, is skipped, so a template may leave a label out.
void SetText(Uitl& children, const std::string& path, const std::string& value) {
    if (auto child = children.Get(path); child && child->text()) child->text()->text = value;
}

}  // namespace

// Index 0 gives "ScrollView/Content/Item2" and index 3, the last pack, gives
// "ScrollView/Content/Item5".
std::string UIPanelMenuGemShop::PackPath(int index) {
    return "ScrollView/Content/Item" + std::to_string(index + 2);
}

std::string UIPanelMenuGemShop::AmountText(int gems) {
    return "+" + std::to_string(gems);
}

// The pointer leads into the store's own vector. Use it at once and don't keep it: a change to
// that vector can leave it dangling.
const services::StoreProduct* UIPanelMenuGemShop::Pack(int index) {
    engine::Ref<ZyrManagr> store = ZyrManagr::Instance();
    if (!store || index < 0) return nullptr;
    const std::vector<services::StoreProduct>& catalogue = store->store().products();
    return static_cast<size_t>(index) < catalogue.size() ? &catalogue[static_cast<size_t>(index)]
                                                         : nullptr;
}

void UIPanelMenuGemShop::Init() {
    addListenerForButton("btn_close", PrefabPath::AUDIO_CLIP_BTN, [this] { Hide(); });
    addListenerForButton(kVideoItem, PrefabPath::AUDIO_CLIP_BTN, [this] { ShowAds(0); });
    for (int index = 0; index < kPackCount; ++index) {
        // A pack missing from the template is logged and passed over; the others are still wired.
        if (!transform().Find(PackPath(index))) {
            engine::Log::Error("UIPanelMenuGemShop: no pack at " + PackPath(index));
            continue;
        }
        // The index is captured by value, because the loop variable is gone by the time the button
        // is pressed.
        addListenerForButton(PackPath(index) + "/btn_buy", PrefabPath::AUDIO_CLIP_BTN,
                             [this, index] { BuyGems(index); });
    }
    BaseUI::Init();
}

void UIPanelMenuGemShop::Show() {
    BaseUI::Show();
    // The labels are written again at each opening, since the catalogue may have come in after the
    // last one.
    ShowPacks();
}

void UIPanelMenuGemShop::UpDate() {
    SetText(m_UiUitil(), "text_gems",
            "You have " + std::to_string(DataManager::Instance()->gems()) + " gems");
    ShowPacks();
}

// The labels are written, never read: what a pack shows is what the catalogue grants.
void UIPanelMenuGemShop::ShowPacks() {
    for (int index = 0; index < kPackCount; ++index) {
        const services::StoreProduct* pack = Pack(index);
        SetText(m_UiUitil(), PackPath(index) + "/text_amount",
                pack ? AmountText(pack->gems) : kUnknown);
        SetText(m_UiUitil(), PackPath(index) + "/btn_buy/text_price",
                pack ? pack->price : kUnknown);
    }
}

void UIPanelMenuGemShop::BuyGems(int index) {
    engine::Log::Info("111");
    const services::StoreProduct* pack = Pack(index);
    engine::Ref<PurchaseManager> products = PurchaseManager::Instance();
    // -1 covers both a missing catalogue entry and a missing PurchaseManager, so the one test
    // below also guards the two pointers used after it.
    const int product = pack && products ? products->getPruducessIndex(pack->id) : -1;
    if (product < 0) {
        engine::Log::Error("UIPanelMenuGemShop: pack " + std::to_string(index) +
                           (pack ? " (" + pack->id + ") is not in the products list"
                                 : " is not in the store's catalogue") +
                           "; nothing is bought");
        return;
    }
    // The grant follows the catalogue, whatever the scene's list says.
    products->products[static_cast<size_t>(product)].productNumber = pack->gems;
    // Pack() found an entry, so the ZyrManagr instance existed a moment ago; that is why it isn't
    // tested again here.
    ZyrManagr::Instance()->Purchase(pack->id, std::make_shared<PruchaseScusse>());
}

void UIPanelMenuGemShop::ShowAds(int /*type*/) {
    engine::Ref<KelvoAdsManager> adverts = KelvoAdsManager::Instance();
    if (!adverts) {
        engine::Log::Info("UIPanelMenuGemShop: no advert manager; no video for gems");
        return;
    }
    // addGem is static and carries no `this`, so the answer doesn't depend on the panel being
    // alive.
    adverts->ShowRewardedVideo(rewardType::COIN, std::make_shared<AdsShowSucceder>(&addGem));
}

void UIPanelMenuGemShop::addGem(bool result) {
    if (!result) return;
    // "0" is the gem entry of the reward notice, which reads the text as a decimal index.
    UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_REWARD, "0");
    DataManager::Instance()->AddGems(kVideoGems);
}

}  // namespace game
