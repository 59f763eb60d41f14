// The gem shop: each pack is the store catalogue's product of its place, grants the catalogue's
// amount and shows it; the free item pays a watched video.

#include "game/ui/ui_panel_menu_gem_shop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/ui/dialog_fixture.h"

namespace game {
namespace {

// Starts each test with 3 gems and the shop on screen, so a grant always reads as 3 plus the pack.
// The reward panel is pooled beforehand, to be opened by the shop. A template that fails to load
// leaves `shop` empty, which is why the tests assert it before anything else.
class UIPanelMenuGemShopTest : public testing::DialogTest {
protected:
    UIPanelMenuGemShopTest() {
        Data().setGems(3);
        shop = Add(PrefabPath::UIPANEL_GEMSHOP);
        reward = Add(PrefabPath::UIPANEL_REWARD);
        if (shop) Panels().ShownPanel(PrefabPath::UIPANEL_GEMSHOP);
    }
    std::string RewardTitle() const { return reward ? TextOf(*reward, "text_title") : ""; }
    const std::vector<services::StoreProduct>& Catalogue() { return Store(*zyr).products(); }

    engine::Ref<BaseUI> shop;
    engine::Ref<BaseUI> reward;
};

// One purchase and its result. A `granted` of 0 marks a refused one, and the test also derives
// from it whether the reward panel must appear.
struct PackCase {
    const char* item;
    services::StoreOutcome outcome;
    int granted;
};

class GemShopPackTest : public UIPanelMenuGemShopTest,
                        public ::testing::WithParamInterface<PackCase> {};

TEST_P(GemShopPackTest, ABoughtPackGrantsTheCataloguesAmountAndClosesTheShop) {
    const PackCase& c = GetParam();
    ASSERT_TRUE(shop);
    // The store's answer is prepared before the press. No frame runs between the press and the
    // first gem check, so a balance other than 3 there would be a grant made without waiting for
    // the store.
    Store(*zyr).AnswerWith(c.outcome, 2);
    Press(*shop, std::string("ScrollView/Content/") + c.item + "/btn_buy");
    EXPECT_EQ(Data().gems(), 3) << "granted before the store answered";
    engine.RunFor(0.2f);
    EXPECT_EQ(Data().gems(), 3 + c.granted);
    // The shop closes whatever the store answers, also on Cancel and Fail; only the reward panel
    // depends on the grant.
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_GEMSHOP));
    EXPECT_EQ(Shown(PrefabPath::UIPANEL_REWARD), c.granted > 0);
    if (c.granted > 0) {
        EXPECT_EQ(RewardTitle(), "Gems!");
    }
}

// Top to bottom in the catalogue's order (content/Store/products.json).
INSTANTIATE_TEST_SUITE_P(Packs, GemShopPackTest,
                         ::testing::Values(PackCase{"Item2", services::StoreOutcome::Success, 100},
                                           PackCase{"Item3", services::StoreOutcome::Success, 550},
                                           PackCase{"Item4", services::StoreOutcome::Success, 1200},
                                           PackCase{"Item5", services::StoreOutcome::Success, 2500},
                                           PackCase{"Item3", services::StoreOutcome::Cancel, 0},
                                           PackCase{"Item5", services::StoreOutcome::Fail, 0}),
                         [](const auto& info) {
                             // Test names within a suite must be unique, and Item3 and Item5 each
                             // occur twice: the suffix gives Item3_bought and Item3_refused.
                             return std::string(info.param.item) +
                                    (info.param.granted > 0 ? "_bought" : "_refused");
                         });

TEST_F(UIPanelMenuGemShopTest, EachPackShowsItsCatalogueAmountAndPrice) {
    ASSERT_TRUE(shop);
    // Asserted before the loop, which uses one index for both the pack's place in the shop and the
    // product's place in the catalogue.
    ASSERT_EQ(Catalogue().size(), 4u);
    for (int i = 0; i < UIPanelMenuGemShop::kPackCount; ++i) {
        const std::string pack = UIPanelMenuGemShop::PackPath(i);
        SCOPED_TRACE(pack);
        EXPECT_EQ(TextOf(*shop, pack + "/text_amount"), "+" + std::to_string(Catalogue()[i].gems));
        EXPECT_EQ(TextOf(*shop, pack + "/btn_buy/text_price"), Catalogue()[i].price);
    }
}

// The labels once were the amounts: "+1.000" granted 1 and a word crashed the shop.
TEST_F(UIPanelMenuGemShopTest, NeitherTheLabelNorTheScenesListDecidesTheGrant) {
    ASSERT_TRUE(shop);
    Child(*shop, "ScrollView/Content/Item3/text_amount").GetComponent<engine::Text>()->text =
        "+1.000";
    Child(*shop, "ScrollView/Content/Item4/text_amount").GetComponent<engine::Text>()->text =
        "lots";
    // Spoils the second source as well: if the scene's list decided the amount, Item3 would grant
    // 1.
    products->products[1].productNumber = 1;
    Store(*zyr).AnswerWith(services::StoreOutcome::Success, 1);
    Press(*shop, "ScrollView/Content/Item3/btn_buy");
    engine.RunFor(0.2f);
    // 3 + 550 = 553, the catalogue's amount. The purchase also writes that amount over the spoiled
    // entry in the list, from 1 back to 550.
    EXPECT_EQ(Data().gems(), 3 + 550);
    EXPECT_EQ(products->products[1].productNumber, 550);

    // Showing the shop again rewrites its labels from the catalogue, so "lots" is gone before the
    // next press.
    Panels().ShownPanel(PrefabPath::UIPANEL_GEMSHOP);
    EXPECT_EQ(TextOf(*shop, "ScrollView/Content/Item4/text_amount"), "+1200");
    Press(*shop, "ScrollView/Content/Item4/btn_buy");
    engine.RunFor(0.2f);
    // The answer prepared for the first purchase serves the second too: 553 + 1200 = 1753.
    EXPECT_EQ(Data().gems(), 3 + 550 + 1200);
}

TEST_F(UIPanelMenuGemShopTest, APackTheProductsListLacksBuysNothing) {
    ASSERT_TRUE(shop);
    // The list does not set the amount, yet a pack has to be in it to be bought. Taking out "304"
    // leaves Item5 with a working button and no product.
    std::erase_if(products->products, [](const Products& p) { return p.id == "304"; });
    Store(*zyr).AnswerWith(services::StoreOutcome::Success, 1);
    Press(*shop, "ScrollView/Content/Item5/btn_buy");
    engine.RunFor(0.2f);
    EXPECT_EQ(Data().gems(), 3);
    // Unlike a cancelled purchase this one never reaches the store, so no answer comes to close
    // the shop and the player stays in it.
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_GEMSHOP));
    EXPECT_EQ(Store(*zyr).purchasing(), "");
    EXPECT_EQ(Count(engine::LogLevel::Error, "(304) is not in the products list"), 1);
}

TEST_F(UIPanelMenuGemShopTest, AWatchedVideoGivesTenGems) {
    ASSERT_TRUE(shop);
    Press(*shop, "ScrollView/Content/Item1/btn_buy");
    engine.RunFor(kWatch);
    // The free item takes the other way to a grant: no store answer is prepared, and the gems come
    // once kWatch has run.
    EXPECT_EQ(Data().gems(), 3 + UIPanelMenuGemShop::kVideoGems);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_REWARD));
    EXPECT_EQ(RewardTitle(), "Gems!");
}

TEST_F(UIPanelMenuGemShopTest, AVideoClosedEarlyGivesNothingAndTheShopStays) {
    ASSERT_TRUE(shop);
    Press(*shop, "ScrollView/Content/Item1/btn_buy");
    CloseVideoEarly();
    // Runs on after the early close, so that a reward arriving late would still be caught.
    engine.RunFor(1);
    EXPECT_EQ(Data().gems(), 3);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_GEMSHOP));
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_REWARD));
}

TEST_F(UIPanelMenuGemShopTest, ShowsTheGemsHeldAndCloses) {
    ASSERT_TRUE(shop);
    EXPECT_EQ(TextOf(*shop, "text_gems"), "You have 3 gems");
    // The close button hides the shop within the tap itself; no frame is needed before the check.
    Press(*shop, "btn_close");
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_GEMSHOP));
}

}  // namespace
}  // namespace game
