#include "game/ui/ui_panel_menu_gem_shop.h"

#include <array>
#include <charconv>
#include <memory>
#include <utility>

#include "game/flow/data_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/monetization/ads_show_succeder.h"
#include "game/monetization/kelvo_ads_manager.h"
#include "game/monetization/pruchase_scusse.h"
#include "game/monetization/purchase_manager.h"
#include "game/monetization/zyr_managr.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

namespace {

struct Pack {
    const char* button;
    int product;
};

// The paid packs, top to bottom, and the product each sells: the largest first.
constexpr std::array<Pack, 4> kPacks = {{
    {"ScrollView/Content/Item2", 3},
    {"ScrollView/Content/Item3", 2},
    {"ScrollView/Content/Item4", 1},
    {"ScrollView/Content/Item5", 0},
}};

constexpr const char* kVideoItem = "ScrollView/Content/Item1/btn_buy";

void RemoveAll(std::string& text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

}  // namespace

std::optional<int> UIPanelMenuGemShop::AmountOf(std::string label) {
    RemoveAll(label, "+");
    RemoveAll(label, ".000");
    int amount = 0;
    const char* end = label.data() + label.size();
    auto [ptr, ec] = std::from_chars(label.data(), end, amount);
    if (label.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return amount;
}

void UIPanelMenuGemShop::Init() {
    addListenerForButton("btn_close", PrefabPath::AUDIO_CLIP_BTN, [this] { Hide(); });
    addListenerForButton(kVideoItem, PrefabPath::AUDIO_CLIP_BTN, [this] { ShowAds(0); });
    for (const Pack& pack : kPacks) {
        engine::Transform* item = transform().Find(pack.button);
        if (!item) {
            engine::Log::Error(std::string("UIPanelMenuGemShop: no pack at ") + pack.button);
            continue;
        }
        engine::Ref<engine::Transform> held = item;
        const int product = pack.product;
        addListenerForButton(std::string(pack.button) + "/btn_buy", PrefabPath::AUDIO_CLIP_BTN,
                             [this, held, product] {
                                 if (held) BuyGems(*held, product);
                             });
    }
    BaseUI::Init();
}

void UIPanelMenuGemShop::UpDate() {
    if (auto held = m_UiUitil().Get("text_gems"); held && held->text())
        held->text()->text =
            "You have " + std::to_string(DataManager::Instance()->gems()) + " gems";
}

void UIPanelMenuGemShop::BuyGems(engine::Transform& pack, int index) {
    engine::Log::Info("111");
    engine::Transform* label = pack.Find("ItemText");
    engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
    std::optional<int> amount = text ? AmountOf(text->text) : std::nullopt;
    if (!amount) {
        engine::Log::Error("UIPanelMenuGemShop: the pack " + pack.gameObject().name() +
                           " shows no amount of gems; nothing is bought");
        return;
    }
    engine::Ref<PurchaseManager> products = PurchaseManager::Instance();
    engine::Ref<ZyrManagr> store = ZyrManagr::Instance();
    if (!products || !store || index < 0 ||
        static_cast<size_t>(index) >= products->products.size()) {
        engine::Log::Error("UIPanelMenuGemShop: no store or no product " + std::to_string(index) +
                           "; nothing is bought");
        return;
    }
    Products& product = products->products[static_cast<size_t>(index)];
    product.productNumber = *amount;
    store->Purchase(product.id, std::make_shared<PruchaseScusse>());
}

void UIPanelMenuGemShop::ShowAds(int /*type*/) {
    engine::Ref<KelvoAdsManager> adverts = KelvoAdsManager::Instance();
    if (!adverts) {
        engine::Log::Info("UIPanelMenuGemShop: no advert manager; no video for gems");
        return;
    }
    adverts->ShowRewardedVideo(rewardType::COIN, std::make_shared<AdsShowSucceder>(&addGem));
}

void UIPanelMenuGemShop::addGem(bool result) {
    if (!result) return;
    UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_REWARD, "0");
    DataManager::Instance()->AddGems(kVideoGems);
}

}  // namespace game
