/*
 * Runs the power buttons of the real game screen against the shared power meter and the ball in
 * the catapult. Charging the meter calls back into the panel manager, which refreshes the buttons'
 * fill and light; a tap on a full button empties the meter and passes a power to the current ball.
 * The game state gates both directions, so cases set it before they touch the meter or tap. Meter
 * and panels are singletons, which is why the fixture resets them on both ends.
 */
#include "game/shooting/power_item.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "game/foundation/prefab_path.h"
#include "game/shooting/power_manager.h"
#include "game/shooting/shooter_fixture.h"
#include "game/ui/ui_panel_game.h"
#include "game/ui/ui_panel_manager.h"
#include "tests/support/tap_element.h"

namespace game {
namespace {

// FIRE and GROW fall on the ones of the array, TRIPLE and WATER on the zeros; NONE has no flag and
// stays hidden.
TEST(PowerItemShown, TheLevelsFlagOfTheButtonsPowerShowsIt) {
    const std::array<int32_t, 4> fireAndLeaf{1, 0, 0, 1};
    struct Case {
        Powerups powerup;
        bool shown;
    };
    for (Case c :
         {Case{Powerups::FIRE, true}, Case{Powerups::TRIPLE, false}, Case{Powerups::WATER, false},
          Case{Powerups::GROW, true}, Case{Powerups::NONE, false}}) {
        SCOPED_TRACE(std::string(ToString(c.powerup)));
        EXPECT_EQ(PowerItem::ShownOnLevel(c.powerup, fireAndLeaf), c.shown);
    }
}

/// The launcher with its balls and the shipped game screen on a level offering fire and grow,
/// the power meter refreshing the screen as on game scene entry.
class PowerItemTest : public testing::ShooterFixture {
protected:
    PowerItemTest() {
        Playing();
        // Set before the screen is created, so the buttons find the level's offer when they decide
        // whether to show.
        MapManager::Instance()->mapData->powerups = {1, 0, 0, 1};
        auto* canvas = engine::CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
        canvas->matchWidthOrHeight = 1;
        hud = dynamic_cast<UIPanelGame*>(
            UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_GAME).get());
        // The meter outlives a single test, so charge and power left by an earlier one are dropped
        // before it is set up.
        PowerManager& meter = *PowerManager::Instance();
        meter.Clear();
        meter.removePower();
        meter.Init();
        // Without this callback a change of the meter would not reach the buttons, and the fill
        // checks would read old values.
        meter.registerCallback([] { UIPanelManager::Instance()->UpdatePanel(); });
        engine.Step(kFrame);
    }
    ~PowerItemTest() override {
        PowerManager::Instance()->Clear();
        PowerManager::Instance()->removePower();
        UIPanelManager::Instance()->ClearUIPool();
    }

    // Looks the button up by its object name, which may differ from its power: power_leaf is the
    // one offered by GROW.
    PowerItem& Button(const char* name) {
        engine::Transform* t = hud->transform().Find(std::string("powers/") + name);
        EXPECT_TRUE(t) << name;
        return *t->gameObject().GetComponent<PowerItem>();
    }
    static void Charge(int balls) {
        for (int i = 0; i < balls; ++i) PowerManager::Instance()->addPowerColor(ItemColor::PIG);
    }
    void Tap(PowerItem& item) { testing_support::TapElement(engine, item.gameObject()); }

    engine::Ref<UIPanelGame> hud;
};

TEST_F(PowerItemTest, OnlyTheOfferedButtonsShowAndTheTwentyNinthBallLightsThemAll) {
    ASSERT_TRUE(hud);
    EXPECT_TRUE(Button("power_fire").gameObject().activeSelf());
    EXPECT_FALSE(Button("power_triple").gameObject().activeSelf());
    EXPECT_FALSE(Button("power_ice").gameObject().activeSelf());
    EXPECT_TRUE(Button("power_leaf").gameObject().activeSelf());
    EXPECT_EQ(Count(engine::LogLevel::Error, "poweritem为空"), 0);

    // 28 balls give 0.98, or 0.035 each on average; one more such step would pass 1, yet the fill
    // must end at exactly 1.
    Charge(28);
    for (const char* name : {"power_fire", "power_leaf"}) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(Button(name).fillRect->fillAmount, 0.98f, 1e-4);
        EXPECT_FALSE(Button(name).light->activeSelf());
    }
    Charge(1);
    for (const char* name : {"power_fire", "power_leaf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Button(name).fillRect->fillAmount, 1);
        EXPECT_TRUE(Button(name).light->activeSelf());
    }
}

TEST_F(PowerItemTest, AFullButtonRefusesItsTapWhenTheShotCannotTakeAPower) {
    struct Case {
        const char* what;
        std::function<void()> before, after;
    };
    const Case cases[] = {
        {"the ball already carries a power", [this] { Current()->setPowerUp(Powerups::GROW); },
         [this] { Current()->setPowerUp(Powerups::NONE); }},
        {"a shot is on its way", [this] { SetState(GameState::BlockedGame); },
         [this] { SetState(GameState::GamePlaying); }},
        {"the game is paused", [this] { SetState(GameState::GamePause); },
         [this] { SetState(GameState::GamePlaying); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refilled for each case, so a refused tap cannot be put down to a meter that is not full.
        PowerManager::Instance()->setPowerNumber(1);
        ASSERT_TRUE(Current());
        // The comma runs the setup first, so the value kept is the power after it: GROW in the
        // first case, which the tap must not replace with FIRE.
        const Powerups before = (c.before(), Current()->power());
        Tap(Button("power_fire"));
        EXPECT_EQ(PowerManager::Instance()->PowerNumber(), 1) << "the meter stays full";
        EXPECT_EQ(Current()->power(), before);
        EXPECT_FALSE(Button("power_fire").lightningEffect->activeSelf());
        // Undoes the setup, so the next case is refused for its own reason alone.
        c.after();
    }
}

TEST_F(PowerItemTest, ATapOnAFullButtonEmptiesTheMeterAndGivesItsPower) {
    struct Case {
        ItemColor color;
        Powerups power;
    };
    // The power follows the button's colour: the same button gives FIRE as CAT and nothing as
    // DEER, though the meter is emptied both times.
    for (Case c : {Case{ItemColor::CAT, Powerups::FIRE}, Case{ItemColor::DEER, Powerups::NONE}}) {
        SCOPED_TRACE(std::string(ToString(c.color)));
        PowerItem& fire = Button("power_fire");
        fire.color = c.color;
        PowerManager::Instance()->setPowerNumber(1);
        // Moved off its place so that the later check for y = 0 proves the fill was brought back.
        fire.fillRect->transform().setLocalPosition({0, 30, 0});
        Tap(fire);
        EXPECT_EQ(PowerManager::Instance()->PowerNumber(), 0);
        EXPECT_EQ(Button("power_leaf").fillRect->fillAmount, 0) << "one meter for every button";
        EXPECT_EQ(PowerManager::Instance()->powerups, c.power);
        EXPECT_EQ(Current()->power(), c.power);
        EXPECT_FALSE(fire.light->activeSelf());
        EXPECT_TRUE(fire.lightningEffect->activeSelf());
        // The extra 0.1 s lets the flight end before the position is read.
        Seconds(PowerItem::kFlySeconds + 0.1f);
        EXPECT_EQ(fire.fillRect->transform().localPosition().y, 0) << "the fill is back";
        // A ball still carrying FIRE would make the button refuse the next case's tap.
        Current()->setPowerUp(Powerups::NONE);
        PowerManager::Instance()->removePower();
    }
}

TEST_F(PowerItemTest, TheFillFollowsTheMeterOnlyWhilePlayingOrInAShot) {
    PowerItem& fire = Button("power_fire");
    struct Case {
        GameState state;
        bool follows;
    };
    for (Case c : {Case{GameState::GamePlaying, true}, Case{GameState::BlockedGame, true},
                   Case{GameState::GamePause, false}, Case{GameState::OutOfMoves, false}}) {
        SCOPED_TRACE(std::string(ToString(c.state)));
        // A marker unlike the meter's 0.5, so an untouched fill can be told from an updated one.
        fire.fillRect->fillAmount = 0.25f;
        // The state comes first because it decides whether the meter change below reaches the
        // fill.
        SetState(c.state);
        // From the second case on the meter already holds 0.5, and in BlockedGame the fill must
        // still be brought up to it.
        PowerManager::Instance()->setPowerNumber(0.5f);
        EXPECT_FLOAT_EQ(fire.fillRect->fillAmount, c.follows ? 0.5f : 0.25f);
    }
}

}  // namespace
}  // namespace game
