/*
 * Follows boosts from the click on their button to the charge they cost. Arming adds a boost to
 * the manager's list and spends nothing; the throw event then takes one charge for each armed
 * boost. The charges live in the data manager, while the list and the aim flag belong to the boost
 * manager, so tests compare the two. A click on a boost without charges opens the shop, which
 * grants charges for gems or a watched video. The end of a level and a new board both drop what
 * was armed, and the charges handed out at a start replace the old ones.
 */
#include "game/shooting/boost_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/data_manager.h"
#include "game/flow/game_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/monetization/kelvo_ads_manager.h"
#include "game/shooting/ui_panel_boost.h"
#include "game/shooting/ui_panel_boost_shop.h"
#include "game/ui/ui_panel_manager.h"
#include "shooter_fixture.h"

namespace game {
namespace {

using testing::ShooterFixture;

// This helper and the next look the instance up on each call and do not keep it, so they follow
// the managers of the current test.
BoostManager& Boosts() {
    return *BoostManager::Instance();
}
DataManager& Data() {
    return *DataManager::Instance();
}

// The charges of each boost, in boost order.
std::vector<int> Charges() {
    // The places match the values of BoostType, so a boost cast to size_t finds its own charges:
    // AimBoost is 1 and finds AnimLamb.
    return {Data().ColorLamb(), Data().AnimLamb(), Data().ExtraLamb(), Data().DartLamb()};
}

class BoostManagerTest : public ShooterFixture {
protected:
    // Init leaves the boosts without charges, the starting point from which the tests count.
    BoostManagerTest() { Data().Init(); }
    // Raises the throw event directly, so spending can be tried without a ball in flight.
    static void Throw() { GameController::OnThrew.Invoke(); }
};

// `armed` is set up first, in order, and `next` is the boost whose acceptance is tried.
struct ArmingCase {
    const char* name;
    std::vector<BoostType> armed;
    BoostType next;
    bool accepted;
};

class ArmingRuleTest : public ShooterFixture, public ::testing::WithParamInterface<ArmingCase> {};

TEST_P(ArmingRuleTest, DecidesAndStacksTheBoost) {
    const ArmingCase& c = GetParam();
    // The check also adds the boost to the list when it accepts it, so this loop is the set-up. A
    // refusal here stops the case before `next` is tried.
    for (BoostType boost : c.armed) ASSERT_TRUE(Boosts().checkExcuteBoostCanOrNot(boost));
    EXPECT_EQ(Boosts().checkExcuteBoostCanOrNot(c.next), c.accepted);
    std::vector<BoostType> expected = c.armed;
    // An accepted boost goes to the end of the list, and a refused one must leave the list as it
    // was.
    if (c.accepted) expected.push_back(c.next);
    EXPECT_EQ(Boosts().excuteBoostList, expected);
}

using B = BoostType;
// A boost is refused if it is already armed, and colour and dart shut each other out wherever the
// other stands in the list. In the last case the list is colour, aim: a check of the last entry
// alone would see aim and let the dart in.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmingRuleTest,
    ::testing::Values(ArmingCase{"FirstBoost", {}, B::AimBoost, true},
                      ArmingCase{"SameBoostTwice", {B::AimBoost}, B::AimBoost, false},
                      ArmingCase{"DartOverColour", {B::ColorBallBoost}, B::DartBoost, false},
                      ArmingCase{"ColourOverDart", {B::DartBoost}, B::ColorBallBoost, false},
                      ArmingCase{"AimWithColour", {B::ColorBallBoost}, B::AimBoost, true},
                      ArmingCase{"ExtraWithDart", {B::DartBoost}, B::ExtraSwitchBallsBoost, true},
                      ArmingCase{"ColourAfterAimAndExtra",
                                 {B::AimBoost, B::ExtraSwitchBallsBoost},
                                 B::ColorBallBoost,
                                 true},
                      ArmingCase{
                          "DartBehindAim", {B::ColorBallBoost, B::AimBoost}, B::DartBoost, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoostManagerTest, TwoAimBoostsArmOnceAndOneThrowSpendsOneCharge) {
    Playing();
    Boosts().addBoostLamb(BoostType::AimBoost);
    Boosts().excuteBoost(BoostType::AimBoost);
    Boosts().excuteBoost(BoostType::AimBoost);
    EXPECT_TRUE(Boosts().AimBoost());
    // The second arming must not subscribe again. With two listeners one throw would take two
    // charges, leaving 1 of the 3 granted instead of 2.
    EXPECT_EQ(GameController::OnThrew.size(), 1u);
    Throw();
    EXPECT_EQ(Data().AnimLamb(), 2);
    EXPECT_FALSE(Boosts().AimBoost());
    EXPECT_TRUE(Boosts().excuteBoostList.empty());
    Throw();  // nothing armed: nothing spent
    EXPECT_EQ(Data().AnimLamb(), 2);
}

TEST_F(BoostManagerTest, AThrowSpendsEveryArmedBoostTheLastArmedFirst) {
    Playing();
    Boosts().FristerBooster();
    std::vector<std::vector<int>> seen;
    // Keeps the charges at each reported change and skips repeats, so `seen` gives the order of
    // spending.
    engine::Subscription heard = Data().RegisterUIUpData([&seen] {
        if (seen.empty() || seen.back() != Charges()) seen.push_back(Charges());
    });
    Boosts().excuteBoost(BoostType::ColorBallBoost);
    Boosts().excuteBoost(BoostType::AimBoost);
    Boosts().excuteBoost(BoostType::ExtraSwitchBallsBoost);
    ASSERT_TRUE(firstSlot->isextraBooster);
    ASSERT_TRUE(Current()->ballData->colorBoost);
    Throw();
    // The list is colour, aim, extra and is spent from its end: {1, 1, 1, 1} loses extra, then
    // aim, then colour. The dart was not armed and keeps its charge. The starting charges are not
    // listed, so arming reports no change.
    const std::vector<std::vector<int>> expected = {{1, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 0, 1}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(firstSlot->isextraBooster) << "the third slot ends with its boost";
    EXPECT_FALSE(Boosts().AimBoost());
    // The listener has to leave with the last armed boost, or the next throw would find it still
    // waiting.
    EXPECT_TRUE(GameController::OnThrew.empty());
    Throw();
    EXPECT_EQ(Charges(), (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(BoostManagerTest, APurchaseSetsTheChargesItGrantsRatherThanAdding) {
    struct Case {
        BoostType boost;
        int granted;
    };
    for (Case c : {Case{B::ColorBallBoost, 1}, Case{B::AimBoost, 3},
                   Case{B::ExtraSwitchBallsBoost, 3}, Case{B::DartBoost, 1}}) {
        SCOPED_TRACE(std::string(ToString(c.boost)));
        // Starting from 2 tells setting from adding: aim ends at 3 and not at 5, and colour even
        // drops from 2 to 1.
        for (int before : {0, 2}) {
            const auto index = static_cast<size_t>(c.boost);
            Data().setColorLamb(before);
            Data().setAnimLamb(before);
            Data().setExtraLamb(before);
            Data().setDartLamb(before);
            // A boost is for sale only when it has no charges left. The grant itself does not
            // check this, so the round starting from 2 still changes the charges.
            EXPECT_EQ(Boosts().checkCanBuyBoost(c.boost), before == 0);
            Boosts().addBoostLamb(c.boost);
            std::vector<int> expected(4, before);
            expected[index] = c.granted;
            EXPECT_EQ(Charges(), expected);
            EXPECT_FALSE(Boosts().checkCanBuyBoost(c.boost));
        }
    }
    // The last round left {2, 2, 2, 1}. With colour at 0, a TEMP taken for the first boost would
    // be for sale and would grant a charge; instead nothing changes.
    Data().setColorLamb(0);
    Boosts().addBoostLamb(B::TEMP);
    EXPECT_FALSE(Boosts().checkCanBuyBoost(B::TEMP));
    EXPECT_EQ(Charges(), (std::vector<int>{0, 2, 2, 1}));
}

TEST_F(BoostManagerTest, ChargesNeverGoBelowNothing) {
    // Taking a charge where there is none stays at 0, and TEMP, which has no charges, is passed
    // over.
    Boosts().cutDowBoostLamb(B::DartBoost);
    Boosts().cutDowBoostLamb(B::TEMP);
    EXPECT_EQ(Charges(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(BoostManagerTest, EachLevelStartsWithOneChargeOfEachAndItsEndClearsThem) {
    // Losing and winning must both clear the charges and the armed boosts, and the second round
    // starts from what the first left behind.
    for (GameState end : {GameState::GameOver, GameState::GameWinProccess}) {
        SCOPED_TRACE(static_cast<int>(end));
        Boosts().FristerBooster();
        EXPECT_EQ(Charges(), (std::vector<int>{1, 1, 1, 1}));
        Boosts().excuteBoost(B::AimBoost);
        SetState(end);
        EXPECT_EQ(Charges(), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_FALSE(Boosts().AimBoost());
        EXPECT_TRUE(Boosts().excuteBoostList.empty());
        // The boost armed and never thrown costs nothing in the next level.
        Boosts().FristerBooster();
        // The throw comes after the new charges are given, so an aim still armed from the last
        // level would take its charge from 1 to 0.
        Throw();
        EXPECT_EQ(Charges(), (std::vector<int>{1, 1, 1, 1}));
        Boosts().excuteBoost(B::AimBoost);
        EXPECT_TRUE(Boosts().AimBoost()) << "and it can be armed again";
        Throw();
        EXPECT_EQ(Charges(), (std::vector<int>{1, 0, 1, 1}));
    }
}

TEST_F(BoostManagerTest, ChoosingALevelOnTheMapGivesOneChargeOfEach) {
    engine::CreateGameObject("GameManager")->AddComponent<GameManager>();
    // A frame runs first so that the new GameManager has started before the state changes.
    Seconds(kFrame);
    // The 3 shows that choosing a level sets the charge to 1: adding would give 4, and leaving it
    // alone would keep 3.
    Data().setAnimLamb(3);
    SetState(GameState::GameStart);
    EXPECT_EQ(Charges(), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(BoostManagerTest, ANewBoardForgetsWhatWasArmedForTheLastOne) {
    Boosts().excuteBoost(B::ExtraSwitchBallsBoost);
    Boosts().excuteBoost(B::AimBoost);
    Boosts().FristerBooster();
    // Init drops the armed boosts but keeps the charges given just before it, so the throw below
    // finds nothing to spend and they stay at one each.
    Boosts().Init();
    EXPECT_FALSE(Boosts().AimBoost());
    EXPECT_TRUE(Boosts().excuteBoostList.empty());
    Throw();
    EXPECT_EQ(Charges(), (std::vector<int>{1, 1, 1, 1}));
}

// The labels give the same numbers that addBoostLamb sets, 1, 3, 3 and 1, so a change to one needs
// the other. TEMP has no label.
TEST(BoostShopLabelTest, ShowsTheChargesAPurchaseGrants) {
    EXPECT_EQ(UIPanelBoostShop::NumberLabel(B::ColorBallBoost), "X1");
    EXPECT_EQ(UIPanelBoostShop::NumberLabel(B::AimBoost), "X3");
    EXPECT_EQ(UIPanelBoostShop::NumberLabel(B::ExtraSwitchBallsBoost), "X3");
    EXPECT_EQ(UIPanelBoostShop::NumberLabel(B::DartBoost), "X1");
    EXPECT_EQ(UIPanelBoostShop::NumberLabel(B::TEMP), "");
}

TEST(BoostPanelTest, ANameOutsideTheBoostsShowsTheFirst) {
    EXPECT_EQ(UIPanelBoost::IndexOf("AimBoost"), 1u);
    EXPECT_EQ(UIPanelBoost::IndexOf("DartBoost"), 3u);
    // Names must match exactly, case included. The fallback is index 0, which the first boost has
    // too, so a caller cannot tell a wrong name from it.
    EXPECT_EQ(UIPanelBoost::IndexOf("TEMP"), 0u);
    EXPECT_EQ(UIPanelBoost::IndexOf("aim"), 0u);
}

/// The shipped shop and confirmation panels over the shooter's board.
class BoostShopTest : public BoostManagerTest {
protected:
    BoostShopTest() {
        canvas = engine::CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    static UIPanelManager& Panels() { return *UIPanelManager::Instance(); }
    static bool Shown(const char* path) {
        engine::Ref<BaseUI> panel = UIPanelManager::Instance()->GetBaseUI(path);
        // A panel that does not exist and one that is inactive both count as not shown.
        return panel && panel->gameObject().activeSelf();
    }
    static std::string Text(BaseUI& panel, const std::string& path) {
        engine::Transform* child = panel.transform().Find(path);
        EXPECT_TRUE(child) << path;
        auto* text = child ? child->GetComponent<engine::Text>() : nullptr;
        // A missing child or text gives "?", so the comparison fails in the test instead of a null
        // pointer being followed.
        return text ? text->text : "?";
    }
    UIPanelBoostShop* Shop() {
        return dynamic_cast<UIPanelBoostShop*>(
            Panels().GetBaseUI(PrefabPath::UIPANEL_BOOSTSHOP).get());
    }
    /// The shop opened by a boost button for a boost without charges.
    UIPanelBoostShop& OpenShop(BoostType boost) {
        // The boost must have no charges. With one left the click is accepted as well, but it arms
        // the boost and opens no shop.
        EXPECT_TRUE(Boosts().OnClickBoost(boost));
        UIPanelBoostShop* shop = Shop();
        EXPECT_TRUE(shop);
        return *shop;
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(BoostShopTest, OffersTheBoostWithItsContent) {
    Playing();
    for (BoostType boost :
         {B::ColorBallBoost, B::AimBoost, B::ExtraSwitchBallsBoost, B::DartBoost}) {
        SCOPED_TRACE(std::string(ToString(boost)));
        UIPanelBoostShop& shop = OpenShop(boost);
        ASSERT_TRUE(Shown(PrefabPath::UIPANEL_BOOSTSHOP));
        const auto index = static_cast<size_t>(boost);
        // The sizes are asserted because the lines below index both lists without a check of their
        // own.
        ASSERT_EQ(shop.prices.size(), 4u);
        ASSERT_EQ(shop.icons.size(), 4u);
        EXPECT_GT(shop.prices[index], 0);
        EXPECT_EQ(Text(shop, "price"), std::to_string(shop.prices[index]));
        EXPECT_EQ(Text(shop, "text_number"), UIPanelBoostShop::NumberLabel(boost));
        EXPECT_EQ(Text(shop, "title"), shop.titles.at(index));
        EXPECT_EQ(Text(shop, "description"), shop.descriptions.at(index));
        EXPECT_EQ(Text(shop, "small_description"), shop.small_description_str.at(index));
        EXPECT_EQ(shop.transform().Find("icon")->GetComponent<engine::Image>()->sprite,
                  shop.icons[index]);
        EXPECT_TRUE(shop.icons[index]);
        // The shop is hidden before the next boost, or the check that it is shown would pass on
        // the panel left open by this round.
        shop.Hide();
    }
}

TEST_F(BoostShopTest, BuyingWithEnoughGemsGrantsConfirmsAndPays) {
    Playing();
    UIPanelBoostShop& shop = OpenShop(B::AimBoost);
    const int price = shop.Price();
    // Five gems over the price must remain, which shows that exactly the price is taken.
    Data().setGems(price + 5);
    shop.OnClikBtnBuy();
    EXPECT_EQ(Data().gems(), 5);
    EXPECT_EQ(Data().AnimLamb(), 3);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_BOOSTSHOP));
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_BOOST));
    BaseUI& confirm = *Panels().GetBaseUI(PrefabPath::UIPANEL_BOOST);
    const auto& titles = dynamic_cast<UIPanelBoost&>(confirm).title_strings;
    // Index 1 is the aim boost, so the confirmation must name what was bought and not the first
    // boost.
    EXPECT_EQ(Text(confirm, "text_titel"), titles.at(1));
}

TEST_F(BoostShopTest, TheCloseButtonLeavesWithoutBuying) {
    Playing();
    UIPanelBoostShop& shop = OpenShop(B::AimBoost);
    Data().setGems(1000);
    // Invoking the button's event checks that the panel has connected it, without depending on
    // where the button lies.
    shop.transform().Find("btn_close")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_BOOSTSHOP));
    EXPECT_EQ(Data().gems(), 1000);
    EXPECT_EQ(Data().AnimLamb(), 0);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_BOOST));
}

TEST_F(BoostShopTest, TooFewGemsOpenTheGemShopAndKeepTheBoostShop) {
    Playing();
    UIPanelBoostShop& shop = OpenShop(B::DartBoost);
    // One gem short is the closest refusal. Gems, charges and the open shop must all stay as they
    // were.
    Data().setGems(shop.Price() - 1);
    shop.OnClikBtnBuy();
    EXPECT_EQ(Data().gems(), shop.Price() - 1);
    EXPECT_EQ(Data().DartLamb(), 0);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_BOOSTSHOP));
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_BOOST));
}

TEST_F(BoostShopTest, AWatchedVideoGrantsForFreeAndAFailedOneGrantsNothing) {
    Playing();
    UIPanelBoostShop& shop = OpenShop(B::ExtraSwitchBallsBoost);
    Data().setGems(1000);
    // The failed video comes first on the same open shop, so the success that follows also shows
    // that a failure leaves the offer usable.
    shop.OnVedioCompletel(false);
    EXPECT_EQ(Data().ExtraLamb(), 0);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_BOOSTSHOP));
    shop.OnVedioCompletel(true);
    EXPECT_EQ(Data().ExtraLamb(), 3);
    EXPECT_EQ(Data().gems(), 1000);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_BOOSTSHOP));
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_BOOST));
}

TEST_F(BoostShopTest, TheVideoButtonPlaysARewardedVideoAndAWatchedOneGrantsTheBoost) {
    Playing();
    // Without gems the boost cannot have been paid for, so the charge can only come from the
    // video.
    Data().setGems(0);
    const engine::Template adverts{"test/adverts", nlohmann::json::parse(R"({
        "name": "KelvoAdsManager",
        "components": [
            { "type": "DesktopAdverts" },
            { "type": "KelvoAdsManager", "_iosgameId": "1000001", "_androidgameId": "1000002" }
        ]})")};
    ASSERT_TRUE(engine::Instantiate(adverts));
    engine.RunFor(0.1f);  // the first video loads
    UIPanelBoostShop& shop = OpenShop(B::DartBoost);
    shop.OnClickBtnVedio();
    engine.RunFor(1);
    EXPECT_EQ(Data().DartLamb(), 0) << "not before the video has played to its end";
    // 1 + 5 = 6 seconds since the click, past the end of the video. The first check falls while it
    // is still playing.
    engine.RunFor(5);
    EXPECT_EQ(Data().DartLamb(), 1);
    EXPECT_EQ(Data().gems(), 0);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_BOOSTSHOP));
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_BOOST));
}

TEST_F(BoostShopTest, WithoutAnAdvertManagerTheVideoButtonSaysSoAndGrantsNothing) {
    Playing();
    UIPanelBoostShop& shop = OpenShop(B::ColorBallBoost);
    // No advert manager has been made here, so the click has to notice that before it asks for a
    // video, and it leaves the offer open.
    shop.OnClickBtnVedio();
    EXPECT_EQ(Data().ColorLamb(), 0);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_BOOSTSHOP));
    EXPECT_EQ(Count(engine::LogLevel::Info, "no video requested for ColorBallBoost"), 1);
}

// `armed` and `shop` are the two ways a click can be accepted; with both false it must be refused.
struct ButtonCase {
    const char* name;
    GameState state;
    Powerups power;
    int charges;
    bool armed;
    bool shop;
};

class BoostButtonTest : public BoostShopTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(BoostButtonTest, ArmsOrSellsOnlyWhenItMay) {
    const ButtonCase& c = GetParam();
    Playing();
    Data().setAnimLamb(c.charges);
    if (c.power != Powerups::NONE) Current()->setPowerUp(c.power);
    // Playing() comes first because the power is put on the current ball, and the state to try is
    // set last so that it is the one in force at the click.
    SetState(c.state);
    EXPECT_EQ(Boosts().OnClickBoost(B::AimBoost), c.armed || c.shop);
    EXPECT_EQ(Boosts().AimBoost(), c.armed);
    EXPECT_EQ(Shown(PrefabPath::UIPANEL_BOOSTSHOP), c.shop);
    EXPECT_EQ(Data().AnimLamb(), c.charges) << "arming spends nothing until the throw";
}

// With a charge the click arms, and without one it opens the shop. A ball that already has a
// power, a ball in flight and a pause each refuse it. The paused case has no charges, so it shows
// that the state is checked before the shop is offered.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoostButtonTest,
    ::testing::Values(
        ButtonCase{"PlayingWithAChargeArms", GameState::GamePlaying, Powerups::NONE, 2, true,
                   false},
        ButtonCase{"AtTheStartWithAChargeArms", GameState::GameStart, Powerups::NONE, 1, true,
                   false},
        ButtonCase{"NoChargeOpensTheShop", GameState::GamePlaying, Powerups::NONE, 0, false, true},
        ButtonCase{"BallWithAPowerRefuses", GameState::GamePlaying, Powerups::FIRE, 2, false,
                   false},
        ButtonCase{"InFlightRefuses", GameState::BlockedGame, Powerups::NONE, 2, false, false},
        ButtonCase{"PausedRefusesTheShopToo", GameState::GamePause, Powerups::NONE, 0, false,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
