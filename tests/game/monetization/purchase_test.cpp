/*
 * Follows a purchase from the request, through the answer chosen for the simulated store, to the
 * gems in play and in the settings. A test sets the outcome and its delay in frames before it
 * buys, then steps up to the frame of the answer and looks at gems, panels and log lines.
 * Purchases go through either of two managers, each with a store of its own, and both depend on
 * the products list held by PurchaseManager. Other cases cover start-up, a store that is not
 * ready, and a dialog left open when its owner goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game/monetization/purchase_fixture.h"

namespace game::testing {
namespace {

using services::StoreInitAnswer;
using services::StoreOutcome;

// One answer of the store and what must follow. `granted` is the number of gems added, 0 for a
// refusal, and it also decides whether the reward panel is expected.
struct ShopCase {
    const char* name;
    StoreOutcome outcome;
    const char* product;
    int granted;
    const char* logged;
};

class GemShopPurchaseTest : public PurchaseTest, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(GemShopPurchaseTest, GrantsOnlyASuccessAndClosesTheShop) {
    const ShopCase& c = GetParam();
    Ready();
    OpenShop();
    const int before = Gems();
    // A delay of 3 puts the answer in the fourth frame after a request made between frames. For
    // 303 the gems stay at `before` for three frames and are before + 1200 after the fourth.
    Simulation(zyr->store()).AnswerWith(c.outcome, 3);
    zyr->Purchase(c.product, std::make_shared<PruchaseScusse>());
    Frames(3);
    EXPECT_EQ(Gems(), before) << "granted before the answer";
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_GEMSHOP));
    Frames(1);
    EXPECT_EQ(Gems(), before + c.granted);
    EXPECT_EQ(StoredGems(), before + c.granted);
    EXPECT_EQ(Shown(PrefabPath::UIPANEL_REWARD), c.granted > 0);
    // The shop closes on a cancel or a failure too, not just on a grant.
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_GEMSHOP));
    EXPECT_EQ(Count(engine::LogLevel::Info, c.logged), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, GemShopPurchaseTest,
    ::testing::Values(
        // The product at index 2 is the shop's third paid item.
        ShopCase{"success_of_index_2", StoreOutcome::Success, "303", 1200, "购买成功"},
        ShopCase{"success_of_index_0", StoreOutcome::Success, "301", 100, "购买成功"},
        ShopCase{"cancel", StoreOutcome::Cancel, "302", 0, "购买失败"},
        ShopCase{"failure", StoreOutcome::Fail, "302", 0, "购买失败"}),
    [](const auto& info) { return std::string(info.param.name); });

/// Buys in its first Update, before the managers' Updates of the same frame.
class EagerBuyer : public engine::Behaviour {
public:
    // Empty means that there is nothing to buy, which lets the component idle until the stores are
    // ready.
    std::string product;
    void Update() override {
        if (product.empty()) return;
        // The exchange empties `product` as it hands it over, so later frames do not buy again.
        ZyrManagr::Instance()->Purchase(std::exchange(product, {}),
                                        std::make_shared<PruchaseScusse>());
    }
};

TEST_F(PurchaseTest, AnAnswerInTheFrameOfTheRequestIsGranted) {
    // The buyer is made before the managers so that its Update runs ahead of theirs. That order
    // lets the request and its answer fall in one frame.
    auto* buyer = engine::CreateGameObject("buyer")->AddComponent<EagerBuyer>();
    Ready();
    Simulation(zyr->store()).AnswerWith(StoreOutcome::Success, 0);
    const int before = Gems();
    const int64_t frame = engine::Time::frameCount();
    buyer->product = "302";
    Frames(1);
    EXPECT_EQ(engine::Time::frameCount(), frame + 1);
    EXPECT_EQ(Gems(), before + 550);
    EXPECT_EQ(StoredGems(), before + 550);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_REWARD));
}

TEST_F(PurchaseTest, AnUnknownProductGrantsNothingAndShowsNoReward) {
    Ready();
    OpenShop();
    // The store sells 304, the game's list lost it.
    platform->products.pop_back();
    const int before = Gems();
    Simulation(zyr->store()).AnswerWith(StoreOutcome::Success);
    zyr->Purchase("304", std::make_shared<PruchaseScusse>());
    Frames(1);
    EXPECT_EQ(Gems(), before);
    EXPECT_EQ(StoredGems(), before);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_REWARD));
    // Unlike a cancel or a failure, a success for a product missing from the list leaves the shop
    // open.
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_GEMSHOP));
    EXPECT_EQ(Count(engine::LogLevel::Error, "给出的productID不存在，：304"), 1);
    EXPECT_EQ(Count(engine::LogLevel::Info, "购买成功"), 0);
}

TEST_F(PurchaseTest, ASuccessAfterTheShopClosedStillGrants) {
    Ready();
    OpenShop();
    const int before = Gems();
    // The answer falls in the sixth frame: one runs before the shop closes and five after it.
    Simulation(zyr->store()).AnswerWith(StoreOutcome::Success, 5);
    zyr->Purchase("302", std::make_shared<PruchaseScusse>());
    Frames(1);
    // The player closed the shop: its receiver is gone.
    UIPanelManager::Instance()->HideUIPanel(PrefabPath::UIPANEL_GEMSHOP);
    // With the receiver removed as well, the gems can come from the manager alone, so the grant
    // must not depend on the callback.
    zyr->purchaseListener.RegisterAciton(nullptr);
    Frames(5);
    EXPECT_EQ(Gems(), before + 550);
    EXPECT_EQ(StoredGems(), before + 550);
}

TEST_F(PurchaseTest, EachPurchaseIsToldOnce) {
    Ready();
    const int before = Gems();
    Simulation(zyr->store()).AnswerWith(StoreOutcome::Success);
    zyr->Purchase("301", std::make_shared<PruchaseScusse>());
    Frames(1);
    // The next purchase fails: its receiver alone hears it, the first one grants no more.
    Simulation(zyr->store()).AnswerWith(StoreOutcome::Fail);
    // The same product is bought again so that a receiver left over from the first purchase would
    // show. The gems must end at before + 100, and each outcome is logged once.
    zyr->Purchase("301", std::make_shared<PruchaseScusse>());
    Frames(3);
    EXPECT_EQ(Gems(), before + 100);
    EXPECT_EQ(Count(engine::LogLevel::Info, "购买成功"), 1);
    EXPECT_EQ(Count(engine::LogLevel::Info, "购买失败"), 1);
}

TEST_F(PurchaseTest, TheStoreStartsWithTheManagersAndAsksForTheInventory) {
    MakeManagers();
    // The stores start from the frame loop and not while the managers are added. That gap is where
    // a test can still choose how they initialise.
    EXPECT_FALSE(zyr->store().initialized());
    Frames(3);
    EXPECT_EQ(Count(engine::LogLevel::Info, "Initialization succeeded"), 1);
    EXPECT_EQ(Count(engine::LogLevel::Info, "查库成功"), 1);
    EXPECT_EQ(Count(engine::LogLevel::Info, "iap初始化成功"), 1);
}

TEST_F(PurchaseTest, AFailedInitialisationIsLogged) {
    MakeManagers();
    Simulation(zyr->store()).InitializeWith(StoreInitAnswer::Fail);
    Simulation(platform->store()).InitializeWith(StoreInitAnswer::Fail);
    Frames(2);
    EXPECT_EQ(Count(engine::LogLevel::Info, "Initialization failed: the store is not reachable"),
              1);
    EXPECT_EQ(Count(engine::LogLevel::Info, "iap初始化失败!!!原因为：the store is not reachable"),
              1);
    EXPECT_TRUE(platform->isInitFailed);
    // The flag is static and shared by the tests of one process, so it has to be false here even
    // if an earlier test left it true.
    EXPECT_FALSE(PurchaseManager::isInited);
}

TEST_F(PurchaseTest, getPruducessIndexFindsTheFirstEntry) {
    MakeManagers();
    // This second 302 lands at index 4, yet the search has to return 1, the first match. An id
    // that is not in the list, the empty one included, gives -1.
    platform->products.push_back({"302", 0, 9});
    EXPECT_EQ(platform->getPruducessIndex("301"), 0);
    EXPECT_EQ(platform->getPruducessIndex("302"), 1);
    EXPECT_EQ(platform->getPruducessIndex("304"), 3);
    EXPECT_EQ(platform->getPruducessIndex("999"), -1);
    EXPECT_EQ(platform->getPruducessIndex(""), -1);
}

/// Writes down the outcomes it hears.
class Outcomes : public IPurchaseCallBack {
public:
    void OnPruchaseCallBack(bool result, const std::string& produtID) override {
        // Outcome and product go into one string, so a single comparison covers both as well as
        // the number and order of calls.
        heard.push_back((result ? "bought " : "failed ") + produtID);
    }
    std::vector<std::string> heard;
};

TEST_F(PurchaseTest, ThePlatformPathGrantsThroughItsReceiver) {
    Ready();
    OpenShop();
    const int before = Gems();
    Simulation(platform->store()).AnswerWith(StoreOutcome::Success, 2);
    platform->OnPurchaseClicked("303", std::make_shared<PruchaseScusse>());
    Frames(4);
    EXPECT_EQ(Gems(), before + 1200);
    EXPECT_EQ(Count(engine::LogLevel::Info, "222"), 1);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_GEMSHOP));
}

TEST_F(PurchaseTest, ThePlatformPathWithNoReceiverStillGrants) {
    Ready();
    const int before = Gems();
    Simulation(platform->store()).AnswerWith(StoreOutcome::Success);
    // No receiver is passed, so on this route too the manager has to grant the gems itself.
    platform->OnPurchaseClicked("302");
    Frames(3);
    EXPECT_EQ(Gems(), before + 550);
    EXPECT_EQ(StoredGems(), before + 550);
}

// `failedWithin` is the time by which the failure must be told. The test looks shortly before and
// shortly after it.
struct WaitCase {
    const char* name;
    StoreInitAnswer init;
    float failedWithin;  // seconds
};

class InitAndPurchaseTest : public PurchaseTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(InitAndPurchaseTest, AStoreNotReadyReportsTheFailure) {
    const WaitCase& c = GetParam();
    MakeManagers();
    Simulation(platform->store()).InitializeWith(c.init);
    // The store would sell if it were asked, so a purchase passed on to it by mistake would show
    // in the gems.
    Simulation(platform->store()).AnswerWith(StoreOutcome::Success);
    Frames(1);
    const int before = Gems();
    auto outcomes = std::make_shared<Outcomes>();
    platform->OnPurchaseClicked("301", outcomes);
    // For the failed store this runs 0.09 seconds and the later call 0.12 more. The early check is
    // left out there, because a failure already known may be told at once; it applies to the long
    // wait, seen at 90 percent.
    engine.RunFor(c.failedWithin * 0.9f);
    if (c.failedWithin > 1) {
        EXPECT_TRUE(outcomes->heard.empty()) << "gave up early";
    }
    engine.RunFor(c.failedWithin * 0.2f + 0.1f);
    EXPECT_EQ(outcomes->heard, std::vector<std::string>{"failed 301"});
    EXPECT_EQ(Count(engine::LogLevel::Error, "InitAndPurchase: the store is not ready"), 1);
    EXPECT_EQ(Gems(), before);
    // One more second shows that the failure is not reported again.
    engine.RunFor(1);
    EXPECT_EQ(outcomes->heard.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Waits, InitAndPurchaseTest,
                         ::testing::Values(WaitCase{"never_ready", StoreInitAnswer::Never,
                                                    PurchaseManager::kInitWaitSeconds},
                                           WaitCase{"failed", StoreInitAnswer::Fail, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(PurchaseTest, AnOpenDialogGoesWithItsManagers) {
    Ready();
    auto& store = Simulation(zyr->store());
    store.AnswerWith(StoreOutcome::Player);
    zyr->Purchase("301", std::make_shared<PruchaseScusse>());
    // The dialog opens inside Purchase itself, with no frame in between.
    ASSERT_NE(store.dialog(), nullptr);
    // The Ref shows whether the dialog is gone without asking the store, which is not touched
    // again after its manager is destroyed.
    engine::Ref<engine::GameObject> dialog = store.dialog();
    engine::Destroy(zyr->gameObject());
    Frames(2);
    EXPECT_FALSE(dialog);
    EXPECT_FALSE(zyr);
}

TEST_F(PurchaseTest, TheProgramMayEndWithADialogOpen) {
    Ready();
    Simulation(zyr->store()).AnswerWith(StoreOutcome::Player);
    zyr->Purchase("301", std::make_shared<PruchaseScusse>());
    Frames(1);
    // Nothing closes the dialog afterwards. The fixture is torn down with it open, and that
    // teardown is what this test tries.
    EXPECT_NE(Simulation(zyr->store()).dialog(), nullptr);
}

}  // namespace
}  // namespace game::testing
