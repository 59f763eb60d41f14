// The four boosts on the real game scene: bought with gems in the shop, armed from the boost
// button's path, and spent by the next throw with their effect on the shot.

#include <string>

#include "game/board/color_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/shooting/boost_manager.h"
#include "game/shooting/catapult_shoot.h"
#include "game/shooting/draw_manager.h"
#include "game/shooting/first_shoot.h"
#include "game/shooting/second_shoot.h"
#include "game/shooting/shoot_controller.h"
#include "game/shooting/ui_panel_boost_shop.h"
#include "game/ui/ui_panel_manager.h"
#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

constexpr int kLevel = 1;
constexpr int kGems = 500;

using engine::Vector2;

class Boosts : public ScenarioFixture {
protected:
    void SetUp() override {
        Open(kLevel);
        ASSERT_TRUE(Loaded());
        DataManager::Instance()->setGems(kGems);
    }

    static BoostManager& Manager() { return *BoostManager::Instance(); }
    static DataManager& Data() { return *DataManager::Instance(); }
    static UIPanelManager& Panels() { return *UIPanelManager::Instance(); }
    static bool Shown(const char* path) {
        engine::Ref<BaseUI> panel = UIPanelManager::Instance()->GetBaseUI(path);
        return panel && panel->gameObject().activeSelf();
    }

    /// The boost button pressed without charges, then "buy" in the shop: the price paid, the
    /// charges a purchase grants, the confirmation shown and closed again.
    void Buy(BoostType boost, int expectedCharges, int (DataManager::*charges)() const) {
        ASSERT_EQ((Data().*charges)(), 0);
        ASSERT_TRUE(Manager().OnClickBoost(boost));
        auto* shop = dynamic_cast<UIPanelBoostShop*>(
            Panels().GetBaseUI(PrefabPath::UIPANEL_BOOSTSHOP).get());
        ASSERT_TRUE(shop);
        ASSERT_TRUE(Shown(PrefabPath::UIPANEL_BOOSTSHOP));
        const int price = shop->Price();
        ASSERT_GT(price, 0);
        shop->transform().Find("btn_buy")->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_EQ(Data().gems(), kGems - price);
        EXPECT_EQ((Data().*charges)(), expectedCharges);
        EXPECT_FALSE(Shown(PrefabPath::UIPANEL_BOOSTSHOP));
        ASSERT_TRUE(Shown(PrefabPath::UIPANEL_BOOST));
        Panels().HideUIPanel(PrefabPath::UIPANEL_BOOST);
    }
    /// The boost button pressed with charges: the boost is armed.
    void Arm(BoostType boost) {
        ASSERT_TRUE(Manager().OnClickBoost(boost));
        EXPECT_FALSE(Shown(PrefabPath::UIPANEL_BOOSTSHOP));
        ASSERT_FALSE(Manager().excuteBoostList.empty());
        EXPECT_EQ(Manager().excuteBoostList.back(), boost);
    }
    /// Straight up under the empty cell (5, 4), beneath the bears of (4, 3..5).
    Vector2 UnderTheBears() const {
        SquareData* cell = Cell(5, 4);
        EXPECT_TRUE(cell);
        return {cell->transform().position().x, cell->transform().position().y};
    }
    /// Fires at `target` and plays the turn out to the next loaded ball.
    void Shoot(Vector2 target) {
        Tap(AimAt(target));
        ASSERT_EQ(State(), GameState::BlockedGame);
        ASSERT_TRUE(PlayTurn());
        ASSERT_TRUE(Loaded());
    }
    /// A colour the level does not have: a plain ball of it clears nothing.
    void MakeCurrentBallDeer() {
        controller->shootball()->GetComponent<ColorManager>()->SetColor(ItemColor::DEER);
    }
    static int BallsInRow(int row) {
        int n = 0;
        for (int col = 0; col < 11; ++col) n += BallAt(row, col) != nullptr;
        return n;
    }
    static catapultShoot& Catapult() { return *engine::FindObjectOfType<catapultShoot>(); }
    static engine::GameObject* Effect() {
        engine::Transform* effect = Catapult().transform().Find("aim_boost_effect");
        return effect ? &effect->gameObject() : nullptr;
    }
};

TEST_F(Boosts, TheColourBallJoinsTheColourItHits) {
    Buy(BoostType::ColorBallBoost, 1, &DataManager::ColorLamb);
    MakeCurrentBallDeer();
    Arm(BoostType::ColorBallBoost);
    BallBase* rainbow = controller->shootball();
    ASSERT_TRUE(rainbow->ballData->colorBoost);
    EXPECT_TRUE(rainbow->transform().Find("Rainbow(Clone)")) << "it shows its rainbow";
    ASSERT_TRUE(BallAt(4, 4));
    const int before = BoardBalls();
    Shoot(UnderTheBears());
    EXPECT_FALSE(BallAt(4, 4)) << "the bears it hit are cleared";
    EXPECT_FALSE(BallAt(5, 4)) << "and the rainbow ball with them";
    EXPECT_LT(BoardBalls(), before - 3);
    EXPECT_EQ(Data().ColorLamb(), 0);
    EXPECT_FALSE(controller->shootball()->ballData->colorBoost) << "the next ball is plain";
}

TEST_F(Boosts, TheAimBoostLengthensTheLineAndShowsOnTheCatapult) {
    Buy(BoostType::AimBoost, 3, &DataManager::AnimLamb);
    ASSERT_TRUE(Effect());
    Arm(BoostType::AimBoost);
    EXPECT_TRUE(Manager().AimBoost());
    MakeCurrentBallDeer();
    // Straight up: the longer line reaches the bears with more dots than the normal one has.
    engine::Input::InjectMouse(Screen(AimAt(UnderTheBears())), true);
    engine.Step(kFrame);
    int dots = 0;
    for (const auto& dot : DrawManager::Instance()->point_2[0]) dots += dot && dot->activeSelf();
    EXPECT_GT(dots, static_cast<int>(DrawManager::kNormalDots));
    engine::Input::InjectMouse(Screen(AimAt(UnderTheBears())), false);
    engine.Step(kFrame);
    // The line was raised for the ball in the catapult; the catapult shows the boost from the
    // next ball that arrives there, so a swap brings it up.
    ASSERT_EQ(State(), GameState::BlockedGame);
    ASSERT_TRUE(PlayTurn());
    ASSERT_TRUE(Loaded());
    ASSERT_EQ(Data().AnimLamb(), 2) << "the throw spent one charge";
    EXPECT_FALSE(Manager().AimBoost());
    EXPECT_FALSE(Effect()->activeSelf());

    Arm(BoostType::AimBoost);
    ShootController::Instance()->ChangeBoost();
    ASSERT_TRUE(StepUntil([] { return Effect()->activeSelf(); }, 1)) << "shown as the ball arrives";
    MakeCurrentBallDeer();
    Shoot(UnderTheBears());
    EXPECT_EQ(Data().AnimLamb(), 1);
    EXPECT_FALSE(Effect()->activeSelf()) << "gone with the boost";
    engine::Input::InjectMouse(Screen(AimAt(UnderTheBears())), true);
    engine.Step(kFrame);
    EXPECT_TRUE(DrawManager::Instance()->point_1[0][0]->activeSelf()) << "the normal line again";
    engine::Input::InjectMouse(Screen(AimAt(UnderTheBears())), false);
}

TEST_F(Boosts, ExtraSwitchBallsShowAThirdBallUntilTheThrow) {
    Buy(BoostType::ExtraSwitchBallsBoost, 3, &DataManager::ExtraLamb);
    auto* third = engine::FindObjectOfType<firstShoot>();
    ASSERT_TRUE(third);
    EXPECT_FALSE(third->Busy());
    Arm(BoostType::ExtraSwitchBallsBoost);
    ASSERT_TRUE(third->Busy()) << "a third ball at once";
    engine::Ref<BallBase> extra = third->Busy();
    MakeCurrentBallDeer();
    Shoot(UnderTheBears());
    EXPECT_EQ(Data().ExtraLamb(), 2);
    EXPECT_FALSE(third->isextraBooster);
    EXPECT_FALSE(third->Busy()) << "no new third ball once the boost is spent";
    ASSERT_TRUE(extra);
    EXPECT_EQ(engine::FindObjectOfType<secondShoot>()->Busy(), extra.get())
        << "the third ball moved on to the second slot";
}

TEST_F(Boosts, TheDartSetsOffWaterOnTheBallItHits) {
    Buy(BoostType::DartBoost, 1, &DataManager::DartLamb);
    MakeCurrentBallDeer();
    Arm(BoostType::DartBoost);
    ASSERT_TRUE(controller->shootball()->ballData->dartBoost);
    // Colour and dart both change the ball: only one of them at a time.
    Data().setColorLamb(1);
    EXPECT_FALSE(Manager().OnClickBoost(BoostType::ColorBallBoost));
    EXPECT_FALSE(controller->shootball()->ballData->colorBoost);
    ASSERT_EQ(BallsInRow(4), 11);
    Shoot(UnderTheBears());
    EXPECT_EQ(BallsInRow(4), 0) << "the water shatters the whole row of the ball hit";
    EXPECT_FALSE(BallAt(5, 4)) << "the dart goes too";
    EXPECT_EQ(Data().DartLamb(), 0);
    EXPECT_EQ(Data().ColorLamb(), 1) << "the refused colour ball cost nothing";
}

}  // namespace
}  // namespace game::scenario
