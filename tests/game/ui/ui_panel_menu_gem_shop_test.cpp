// The gem shop: the packs bought through the simulated store grant what they show, the free
// item pays a watched video.

#include "game/ui/ui_panel_menu_gem_shop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/game/ui/dialog_fixture.h"

namespace game {
namespace {

struct LabelCase {
    const char* label;
    std::optional<int> amount;
};

class GemShopLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(GemShopLabelTest, ReadsThePrintedAmount) {
    EXPECT_EQ(UIPanelMenuGemShop::AmountOf(GetParam().label), GetParam().amount);
}

INSTANTIATE_TEST_SUITE_P(Labels, GemShopLabelTest,
                         ::testing::Values(LabelCase{"+100", 100}, LabelCase{"2500", 2500},
                                           // Only the exact ".000" goes: not a thousands mark.
                                           LabelCase{"+1.000", 1}, LabelCase{"+1.0001", 11},
                                           LabelCase{"+ 100", std::nullopt},
                                           LabelCase{"+", std::nullopt},
                                           LabelCase{"", std::nullopt},
                                           LabelCase{"gems", std::nullopt}));

class UIPanelMenuGemShopTest : public testing::DialogTest {
protected:
    UIPanelMenuGemShopTest() {
        Data().setGems(3);
        shop = Add(PrefabPath::UIPANEL_GEMSHOP);
        reward = Add(PrefabPath::UIPANEL_REWARD);
        if (shop) Panels().ShownPanel(PrefabPath::UIPANEL_GEMSHOP);
    }
    std::string RewardTitle() const { return reward ? TextOf(*reward, "text_title") : ""; }

    engine::Ref<BaseUI> shop;
    engine::Ref<BaseUI> reward;
};

struct PackCase {
    const char* item;
    services::StoreOutcome outcome;
    int granted;
};

class GemShopPackTest : public UIPanelMenuGemShopTest,
                        public ::testing::WithParamInterface<PackCase> {};

TEST_P(GemShopPackTest, ABoughtPackGrantsItsLabelAndClosesTheShop) {
    const PackCase& c = GetParam();
    ASSERT_TRUE(shop);
    Store(*zyr).AnswerWith(c.outcome, 2);
    Press(*shop, std::string("ScrollView/Content/") + c.item + "/btn_buy");
    EXPECT_EQ(Data().gems(), 3) << "granted before the store answered";
    engine.RunFor(0.2f);
    EXPECT_EQ(Data().gems(), 3 + c.granted);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_GEMSHOP));
    EXPECT_EQ(Shown(PrefabPath::UIPANEL_REWARD), c.granted > 0);
    if (c.granted > 0) {
        EXPECT_EQ(RewardTitle(), "Gems!");
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, GemShopPackTest,
                         ::testing::Values(PackCase{"Item2", services::StoreOutcome::Success, 2500},
                                           PackCase{"Item3", services::StoreOutcome::Success, 1200},
                                           PackCase{"Item4", services::StoreOutcome::Success, 550},
                                           PackCase{"Item5", services::StoreOutcome::Success, 100},
                                           PackCase{"Item3", services::StoreOutcome::Cancel, 0},
                                           PackCase{"Item5", services::StoreOutcome::Fail, 0}),
                         [](const auto& info) {
                             return std::string(info.param.item) +
                                    (info.param.granted > 0 ? "_bought" : "_refused");
                         });

TEST_F(UIPanelMenuGemShopTest, TheAmountGrantedIsTheOnePrinted) {
    ASSERT_TRUE(shop);
    Child(*shop, "ScrollView/Content/Item4/ItemText").GetComponent<engine::Text>()->text = "+777";
    Store(*zyr).AnswerWith(services::StoreOutcome::Success, 1);
    Press(*shop, "ScrollView/Content/Item4/btn_buy");
    engine.RunFor(0.2f);
    EXPECT_EQ(Data().gems(), 3 + 777);
    EXPECT_EQ(products->products[1].productNumber, 777);
}

TEST_F(UIPanelMenuGemShopTest, ALabelThatIsNoNumberBuysNothing) {
    ASSERT_TRUE(shop);
    Child(*shop, "ScrollView/Content/Item2/ItemText").GetComponent<engine::Text>()->text = "lots";
    Store(*zyr).AnswerWith(services::StoreOutcome::Success, 1);
    Press(*shop, "ScrollView/Content/Item2/btn_buy");
    engine.RunFor(0.2f);
    EXPECT_EQ(Data().gems(), 3);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_GEMSHOP));
    EXPECT_EQ(Store(*zyr).purchasing(), "");
    EXPECT_EQ(Count(engine::LogLevel::Error, "shows no amount"), 1);
}

TEST_F(UIPanelMenuGemShopTest, AWatchedVideoGivesTenGems) {
    ASSERT_TRUE(shop);
    Press(*shop, "ScrollView/Content/Item1/btn_buy");
    engine.RunFor(kWatch);
    EXPECT_EQ(Data().gems(), 3 + UIPanelMenuGemShop::kVideoGems);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_REWARD));
    EXPECT_EQ(RewardTitle(), "Gems!");
}

TEST_F(UIPanelMenuGemShopTest, AVideoClosedEarlyGivesNothingAndTheShopStays) {
    ASSERT_TRUE(shop);
    Press(*shop, "ScrollView/Content/Item1/btn_buy");
    CloseVideoEarly();
    engine.RunFor(1);
    EXPECT_EQ(Data().gems(), 3);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_GEMSHOP));
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_REWARD));
}

TEST_F(UIPanelMenuGemShopTest, ShowsTheGemsHeldAndCloses) {
    ASSERT_TRUE(shop);
    EXPECT_EQ(TextOf(*shop, "text_gems"), "You have 3 gems");
    Press(*shop, "btn_close");
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_GEMSHOP));
}

}  // namespace
}  // namespace game
