// The continue offer of a lost level: bought with gems, earned with a video, or given up.

#include "game/ui/ui_panel_failed_banner.h"

#include <gtest/gtest.h>

#include <string>

#include "game/levels/game_editor_base.h"
#include "game/levels/map_manager.h"
#include "tests/game/ui/dialog_fixture.h"

namespace game {
namespace {

constexpr float kMovesLeft = 0;

// Puts the game in the state of a level just lost, with no moves left and the banner showing. The
// shop, reward and failed dialogs are added as well because the banner's buttons lead on to them.
class UIPanelFailedBannerTest : public testing::DialogTest {
protected:
    UIPanelFailedBannerTest() {
        MapManager::Instance()->setLimitAmount(kMovesLeft);
        events->setGameStatus(GameState::GameFailedBanner);
        banner = Add(PrefabPath::UIPANEL_FAILED_BANNER);
        Add(PrefabPath::UIPANEL_GEMSHOP);
        Add(PrefabPath::UIPANEL_REWARD);
        Add(PrefabPath::UIPANEL_FAILED);
        // A banner that could not be made is not shown; the assertion at the start of each test
        // reports it instead.
        if (banner) Panels().ShownPanel(PrefabPath::UIPANEL_FAILED_BANNER);
    }
    static float Moves() { return MapManager::Instance()->LimitAmount(); }
    bool BannerShown() const { return Shown(PrefabPath::UIPANEL_FAILED_BANNER); }

    engine::Ref<BaseUI> banner;
};

struct BuyCase {
    const char* name;
    // Relative to the price, so the rows hold if the price changes: at a price of 5, -1 means a
    // purse of 4 gems and 7 means 12. Only the row of -5 relies on the price, as it stands for an
    // empty purse when the price is exactly 5.
    int gemsOverCost;  // the player's gems less the price
    bool bought;
};

class FailedBannerBuyTest : public UIPanelFailedBannerTest,
                            public ::testing::WithParamInterface<BuyCase> {};

TEST_P(FailedBannerBuyTest, BuysTheContinueOnlyWithGemsEnough) {
    const BuyCase& c = GetParam();
    ASSERT_TRUE(banner);
    const int cost = UIPanelFailedBanner::Cost();
    Data().setGems(cost + c.gemsOverCost);
    Press(*banner, "btn_buy");
    if (c.bought) {
        // The purse was cost + gemsOverCost, so paying the price leaves gemsOverCost: 12 gems less
        // 5 leaves 7.
        EXPECT_EQ(Data().gems(), c.gemsOverCost);
        EXPECT_EQ(Moves(), kMovesLeft + UIPanelFailedBanner::ExtraMoves());
        EXPECT_EQ(events->GameStatus(), GameState::WaitAfterClose);
        EXPECT_FALSE(BannerShown());
        EXPECT_FALSE(Shown(PrefabPath::UIPANEL_GEMSHOP));
    } else {
        // A refused purchase must change nothing but the shop's visibility: the gems, the moves
        // and the state stay, and the banner remains up behind the shop so the offer can be taken
        // later.
        EXPECT_EQ(Data().gems(), cost + c.gemsOverCost);
        EXPECT_EQ(Moves(), kMovesLeft);
        EXPECT_EQ(events->GameStatus(), GameState::GameFailedBanner);
        EXPECT_TRUE(BannerShown());
        EXPECT_TRUE(Shown(PrefabPath::UIPANEL_GEMSHOP));
    }
}

INSTANTIATE_TEST_SUITE_P(Gems, FailedBannerBuyTest,
                         ::testing::Values(BuyCase{"exactly_the_price", 0, true},
                                           BuyCase{"more_than_the_price", 7, true},
                                           BuyCase{"one_short", -1, false},
                                           BuyCase{"none_at_all", -5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The label once read "20" whatever the button charged.
TEST_F(UIPanelFailedBannerTest, ThePriceLabelShowsWhatTheButtonCharges) {
    ASSERT_TRUE(banner);
    EXPECT_EQ(TextOf(*banner, "btn_buy/text_price"), "5");
    EXPECT_EQ(TextOf(*banner, "text_moves"), "+5 Moves");

    // A scene that asks another price labels that price, and charges it.
    auto* editor = engine::CreateGameObject("GameEditorBase")->AddComponent<GameEditorBase>();
    // The banner already exists, so the new price reaches its labels only through the second
    // ShownPanel below. The purchase then has to use the same numbers: 10 gems less 8 leaves 2,
    // and 3 moves are added.
    editor->FailedCost = 8;
    editor->ExtraFailedMoves = 3;
    Panels().ShownPanel(PrefabPath::UIPANEL_FAILED_BANNER);
    EXPECT_EQ(TextOf(*banner, "btn_buy/text_price"), "8");
    EXPECT_EQ(TextOf(*banner, "text_moves"), "+3 Moves");
    Data().setGems(10);
    Press(*banner, "btn_buy");
    EXPECT_EQ(Data().gems(), 2);
    EXPECT_EQ(Moves(), kMovesLeft + 3);
}

// Follows the gems through the whole detour: 2 at the start, 102 once the pack of 100 is bought,
// and 97 after the continue is paid for at 5.
TEST_F(UIPanelFailedBannerTest, TooFewGemsOpenAWorkingShopAndTheContinueIsBoughtAfter) {
    ASSERT_TRUE(banner);
    Data().setGems(2);
    Press(*banner, "btn_buy");
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_GEMSHOP));
    engine::Ref<BaseUI> shop = Panels().GetBaseUI(PrefabPath::UIPANEL_GEMSHOP);

    // The smallest pack, bought through the simulated store's own dialog.
    Press(*shop, "ScrollView/Content/Item2/btn_buy");
    engine::GameObject* dialog = Store(*zyr).dialog();
    ASSERT_NE(dialog, nullptr);
    engine::Transform* buy = dialog->transform().Find("shade/card/btn_buy");
    ASSERT_NE(buy, nullptr);
    engine.Step(1.0f / 60);  // lays the dialog out
    testing_support::TapElement(engine, buy->gameObject());
    // StepUntil gives -1 on a timeout, so a result of 0 or more means the shop closed by itself
    // within the default limit of 5 seconds.
    EXPECT_GE(StepUntil([] { return !Shown(PrefabPath::UIPANEL_GEMSHOP); }), 0);
    EXPECT_EQ(Data().gems(), 102);
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(events->GameStatus(), GameState::GameFailedBanner);

    Panels().HideUIPanel(PrefabPath::UIPANEL_REWARD);
    Press(*banner, "btn_buy");
    EXPECT_EQ(Data().gems(), 97);
    EXPECT_EQ(Moves(), kMovesLeft + 5);
    EXPECT_EQ(events->GameStatus(), GameState::WaitAfterClose);
}

TEST_F(UIPanelFailedBannerTest, AWatchedVideoContinuesTheLevel) {
    ASSERT_TRUE(banner);
    const int gems = Data().gems();
    Press(*banner, "btn_video");
    engine.RunFor(kWatch);
    // The video pays its own number of moves, kMovesForAdvert, and not the ExtraMoves of a bought
    // continue; the gems must stay as they were.
    EXPECT_EQ(Moves(), kMovesLeft + GameManager::kMovesForAdvert);
    EXPECT_EQ(events->GameStatus(), GameState::WaitAfterClose);
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(Data().gems(), gems);
}

TEST_F(UIPanelFailedBannerTest, AVideoClosedEarlyLeavesTheBanner) {
    ASSERT_TRUE(banner);
    Press(*banner, "btn_video");
    CloseVideoEarly();
    // A second of frames gives a late reward time to arrive, so unchanged moves afterwards show
    // that none was paid.
    engine.RunFor(1);
    EXPECT_EQ(Moves(), kMovesLeft);
    EXPECT_EQ(events->GameStatus(), GameState::GameFailedBanner);
    EXPECT_TRUE(BannerShown());
}

TEST_F(UIPanelFailedBannerTest, ClosingGivesTheLevelUp) {
    ASSERT_TRUE(banner);
    // Read before the press, because closing the banner leads to GameOver, which takes a life at
    // once.
    const int lives = Data().lifes();
    Press(*banner, "btn_close");
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(events->GameStatus(), GameState::GameOver);
    // The state's listener shows the failed dialog and takes the life.
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_FAILED));
    EXPECT_EQ(Data().lifes(), lives - 1);
    EXPECT_EQ(Moves(), kMovesLeft);
}

TEST_F(UIPanelFailedBannerTest, ShowingPlaysTheBannerSound) {
    ASSERT_TRUE(banner);
    SoundManager& sound = MakeSoundPlayer();
    // The fixture showed the banner before this sound player was made, so it has to be shown again
    // for its clip to be heard on the interface channel.
    Panels().ShownPanel(PrefabPath::UIPANEL_FAILED_BANNER);
    EXPECT_EQ(HeardOnUI(sound), "banner1");
}

}  // namespace
}  // namespace game
