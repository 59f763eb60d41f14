// The life shop: a refill for the scene's price in gems or for a video, one heart per life and
// the countdown to the next one.

#include "game/ui/ui_panel_menu_life_shop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/game_editor_base.h"
#include "tests/game/ui/dialog_fixture.h"
#include "tests/support/dialog_shot.h"

namespace game {
namespace {

// Neither the default price nor the template's label: the charge must come from the scene.
constexpr int kSceneCost = 9;
// A finger is about 7 mm: at 540 x 960 on a phone that is some 60 pixels.
constexpr float kSmallestTouch = 56;
// Below this a label is hard to read on the smallest window.
constexpr float kSmallestText = 18;

// Puts a GameEditorBase with a price of 9 into the scene, then pools the life shop and the two
// panels it can lead to, the gem shop and the reward. Tests enter through Open(), which sets the
// player's gems and lives and then shows the dialog. Constructing the fixture leaves `shop` null
// if the panel is absent or of another class, so tests assert it first.
class UIPanelMenuLifeShopTest : public testing::DialogTest {
protected:
    UIPanelMenuLifeShopTest() {
        editor = engine::CreateGameObject("GameEditorBase")->AddComponent<GameEditorBase>();
        editor->CostIfRefill = kSceneCost;
        shop = dynamic_cast<UIPanelMenuLifeShop*>(Add(PrefabPath::UIPANEL_LIFESHOP).get());
        Add(PrefabPath::UIPANEL_GEMSHOP);
        Add(PrefabPath::UIPANEL_REWARD);
    }
    void Open(int gems, int lifes) {
        // Gems and lives are stored before the show, because the dialog draws its price and hearts
        // from them as it opens.
        Data().setGems(gems);
        Data().setLifes(lifes);
        Panels().ShownPanel(PrefabPath::UIPANEL_LIFESHOP);
    }
    /// Per heart, true when it is drawn full.
    std::vector<bool> Hearts() {
        // A heart is full when its Image holds the very sprite in life_sprite_pink; with another
        // sprite it counts as empty. The result follows the child order of "heatrs".
        std::vector<bool> full;
        for (engine::Transform* heart : Child(*shop, "heatrs").transform().children())
            full.push_back(heart->gameObject().GetComponent<engine::Image>()->sprite ==
                           shop->life_sprite_pink);
        return full;
    }
    engine::Text& Countdown() {
        return *Child(*shop, "text_nextlifetime").GetComponent<engine::Text>();
    }

    engine::Ref<GameEditorBase> editor;
    UIPanelMenuLifeShop* shop = nullptr;
};

// Gems and lives before the press, the same after it, and which of the two shops is then on
// screen.
struct RefillCase {
    const char* name;
    int gems;
    int lifes;
    int gemsAfter;
    int lifesAfter;
    bool gemShop;    // the gem shop opened above
    bool shopStays;  // the life shop still shown
};

class LifeRefillTest : public UIPanelMenuLifeShopTest,
                       public ::testing::WithParamInterface<RefillCase> {};

TEST_P(LifeRefillTest, ChargesTheScenesPriceForFullLives) {
    const RefillCase& c = GetParam();
    ASSERT_TRUE(shop);
    Open(c.gems, c.lifes);
    // The checks follow without a frame in between: charge, refill and change of panels all happen
    // within the press.
    Press(*shop, "btn_buy");
    EXPECT_EQ(Data().gems(), c.gemsAfter);
    EXPECT_EQ(Data().lifes(), c.lifesAfter);
    EXPECT_EQ(Shown(PrefabPath::UIPANEL_GEMSHOP), c.gemShop);
    EXPECT_EQ(Shown(PrefabPath::UIPANEL_LIFESHOP), c.shopStays);
}

// With a price of 9, 20 gems leave 11 and exactly 9 leave 0, so the limit is inclusive. With 8
// nothing is charged and the gem shop opens while the life shop stays. With 5 lives already held,
// the 50 gems are kept and no other panel opens.
INSTANTIATE_TEST_SUITE_P(
    Refills, LifeRefillTest,
    ::testing::Values(RefillCase{"bought", 20, 2, 20 - kSceneCost, 5, false, false},
                      RefillCase{"bought_with_every_gem", kSceneCost, 0, 0, 5, false, false},
                      RefillCase{"too_few_gems", kSceneCost - 1, 3, kSceneCost - 1, 3, true, true},
                      RefillCase{"lives_full", 50, 5, 50, 5, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIPanelMenuLifeShopTest, ThePriceShownIsTheScenesAndTheDefaultWithoutIt) {
    ASSERT_TRUE(shop);
    // Opened with no gems at all: the price is shown whether or not the player can pay it.
    Open(0, 1);
    EXPECT_EQ(TextOf(*shop, "btn_buy/text_price"), std::to_string(kSceneCost));

    // Takes the scene's price away. The frame that follows lets the destruction complete, and the
    // ASSERT makes sure the price below cannot come from the editor.
    engine::Destroy(&editor->gameObject());
    engine.Step(1.0f / 60);
    ASSERT_FALSE(editor);
    // Gives exactly the default price in gems, so ending at 0 proves that the default was charged
    // as well as shown.
    Open(GameConstants{}.CostIfRefill, 1);
    EXPECT_EQ(TextOf(*shop, "btn_buy/text_price"), std::to_string(GameConstants{}.CostIfRefill));
    Press(*shop, "btn_buy");
    EXPECT_EQ(Data().gems(), 0);
    EXPECT_EQ(Data().lifes(), Data().CapOfLife);
}

TEST_F(UIPanelMenuLifeShopTest, DrawsAHeartPerLifeAndFillsOneRegainedWhileOpen) {
    ASSERT_TRUE(shop);
    // The first showing fills all five hearts, so the second has to empty one of them. Opening
    // only with 4 would not reveal a heart left over.
    Open(0, 5);
    Open(0, 4);  // shown again: the hearts start over from the lives held
    EXPECT_EQ(Hearts(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(shop->life_number, 4);
    // The dialog is not shown again here: one frame is enough for it to notice the new life and
    // fill the fifth heart.
    Data().AddLife(1);
    engine.Step(1.0f / 60);
    EXPECT_EQ(Hearts(), (std::vector<bool>(5, true)));
}

TEST_F(UIPanelMenuLifeShopTest, CountsDownToTheNextLifeAndHidesTheCountAtFullLives) {
    ASSERT_TRUE(shop);
    // 125.5 seconds are 2 minutes and 5.5 seconds. The half second absorbs the one frame that
    // runs, so the count reads 02:05 and not 02:04.
    Data().setRestLifeTimer(125.5f);
    Open(0, 3);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Countdown().enabled());
    EXPECT_EQ(Countdown().text, "Next life in02:05");
    // The same text is kept in the player's data, label included, and not only on the dialog.
    EXPECT_EQ(Data().timeForReps, "Next life in02:05");

    Data().RestoreLifes();
    engine.Step(1.0f / 60);
    // At full lives the Text component itself is switched off, so the test looks at enabled() and
    // not at the wording.
    EXPECT_FALSE(Countdown().enabled());
}

TEST_F(UIPanelMenuLifeShopTest, AWatchedVideoRefillsAndShowsTheLifeReward) {
    ASSERT_TRUE(shop);
    Open(0, 1);
    Press(*shop, "btn_video");
    engine.RunFor(kWatch);
    EXPECT_EQ(Data().lifes(), Data().CapOfLife);
    // Opened with no gems and none are taken: the video pays for the refill instead of the price.
    EXPECT_EQ(Data().gems(), 0);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_LIFESHOP));
    // An ASSERT, because the next line dereferences the pooled reward panel.
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_REWARD));
    EXPECT_EQ(TextOf(*Panels().GetBaseUI(PrefabPath::UIPANEL_REWARD), "text_title"), "Lives!");
}

TEST_F(UIPanelMenuLifeShopTest, AVideoClosedEarlyGivesNothingAndTheShopStays) {
    ASSERT_TRUE(shop);
    Open(0, 1);
    Press(*shop, "btn_video");
    CloseVideoEarly();
    // A further second gives a late refill the chance to show itself before the lives are
    // compared.
    engine.RunFor(1);
    EXPECT_EQ(Data().lifes(), 1);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_LIFESHOP));
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_REWARD));
}

// With ZOOPOP_DIALOG_SHOTS naming a folder, the picture is kept there as life_shop.png.
TEST_F(UIPanelMenuLifeShopTest, FitsTheSmallestWindowReadablyAndDraws) {
    ASSERT_TRUE(shop);
    // Two of five lives and a running timer put full hearts, empty hearts and the countdown on
    // screen together, so all of them are measured and drawn.
    Data().setRestLifeTimer(600);
    Open(30, 2);
    engine.RunFor(1);
    EXPECT_EQ(shop->defaultButton, "btn_close");
    for (const char* button : {"btn_buy", "btn_video", "btn_close"}) {
        SCOPED_TRACE(button);
        const engine::Rect r = ScreenRect(*shop, button);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, 540);
        EXPECT_LE(r.y + r.height, 960);
        // The shorter side has to reach the limit: a button 300 wide and 40 high would still fail.
        EXPECT_GE(std::min(r.width, r.height), kSmallestTouch);
    }
    // Font sizes are given for a height of 1920. On a panel 960 pixels tall the scale is 0.5, so a
    // font size of 36 gives 18 pixels and just passes.
    const float scale = shop->GetComponent<engine::RectTransform>()->screenRect().height / 1920;
    ASSERT_GT(scale, 0);
    for (engine::Text* text : shop->gameObject().GetComponentsInChildren<engine::Text>()) {
        // A label without text draws nothing, so its size does not matter.
        if (text->text.empty()) continue;
        EXPECT_GE(static_cast<float>(text->fontSize) * scale, kSmallestText) << text->text;
    }

    // Taken before btn_close is pressed, while the dialog is still on screen.
    EXPECT_TRUE(testing_support::SaveDialogShot(engine, "life_shop"));

    Press(*shop, "btn_close");
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_LIFESHOP));
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace game
