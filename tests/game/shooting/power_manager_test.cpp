/*
 * Drives the power meter through its singleton and checks what registered callbacks and
 * subscribers see at each change. The fixture registers one callback that records the meter and
 * the chosen power, and subscribes to PowerGivenToCurrentBall to record each power handed on.
 * Tests charge the meter with addPowerColor or set it directly, then spend it with applyPower, so
 * a failure shows either in the final state or in the recorded sequence. Tests that count
 * callbacks empty the record first, because charging the meter adds to it too. The later tests
 * cover how Init finds the power buttons by name and what Clear drops.
 */
#include "game/shooting/power_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/foundation/loader.h"
#include "game/shooting/power_item.h"
#include "tests/game/game_fixture.h"

namespace game {
namespace {

using engine::LogLevel;

/// The meter as the game scene leaves it between levels, with a callback that notes the meter
/// and the chosen power at each run, and a listener standing in for the shooter.
class PowerManagerTest : public testing::GameFixture {
protected:
    // A snapshot taken inside the callback, so a test can check values the meter holds for a
    // moment before it is cut back.
    struct Seen {
        float meter;
        Powerups power;
    };

    PowerManagerTest() {
        pm = PowerManager::Instance();
        pm->registerCallback([this] { seen.push_back({pm->PowerNumber(), pm->powerups}); });
        shooter = PowerGivenToCurrentBall.Subscribe([this](Powerups p) {
            given.push_back(p);
            // The number of callbacks already recorded when the power arrives, which is how a test
            // proves that the callbacks run before the subscriber.
            callbacksBeforeGiven = seen.size();
        });
    }

    // Charges to exactly full: 28 balls give 28 × 0.035 = 0.98, and the 29th reaches 1.015 and is
    // cut to 1. The record is emptied at the end so that the caller sees just its own callbacks.
    void Fill() {
        for (int i = 0; i < 29; ++i) pm->addPowerColor(ItemColor::BEAR);
        ASSERT_EQ(pm->PowerNumber(), 1.0f);
        seen.clear();
    }

    // The object's name is what findPoweritemAndAddMap searches for, and the colour becomes the
    // key in poweritem, so both must be set before the lookup.
    static PowerItem* MakeButton(const char* name, ItemColor color) {
        auto* item = engine::CreateGameObject(name)->AddComponent<PowerItem>();
        item->color = color;
        return item;
    }

    PowerManager* pm = nullptr;
    std::vector<Seen> seen;
    std::vector<Powerups> given;
    size_t callbacksBeforeGiven = 0;
    engine::Subscription shooter;
};

TEST_F(PowerManagerTest, EveryBallAddsTheSameChargeUntilTheMeterIsExactlyFull) {
    // The index ball % 4 cycles through these, starting with COW for ball 1, so block kinds are
    // shown to charge as much as animals.
    const ItemColor colors[] = {ItemColor::BEAR, ItemColor::COW, ItemColor::Unbreakable,
                                ItemColor::breakable};
    for (int ball = 1; ball <= 28; ++ball) {
        seen.clear();
        pm->addPowerColor(colors[ball % 4]);
        ASSERT_EQ(seen.size(), 1u) << "ball " << ball;
        // The charge is summed in floats, so the comparison allows for rounding that grows with
        // the number of balls.
        EXPECT_NEAR(seen[0].meter, 0.035 * ball, 1e-5) << "ball " << ball;
    }
    EXPECT_LT(pm->PowerNumber(), 1.0f);
    EXPECT_NEAR(pm->PowerNumber(), 0.98, 1e-5);

    // The 29th passes 1 and is cut back: the callbacks see both.
    seen.clear();
    pm->addPowerColor(ItemColor::DEER);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].meter, 1.015, 1e-5);
    EXPECT_EQ(seen[1].meter, 1.0f);
    EXPECT_EQ(pm->PowerNumber(), 1.0f);

    // A full meter stays full, the callbacks still running twice.
    seen.clear();
    pm->addPowerColor(ItemColor::CAT);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(pm->PowerNumber(), 1.0f);
}

TEST_F(PowerManagerTest, ApplyPowerEmptiesTheMeterAndGivesTheColoursPower) {
    // Four colours carry a power. The others must give NONE, including a value-initialised colour.
    const std::map<ItemColor, Powerups> table = {
        {ItemColor::BEAR, Powerups::WATER},     {ItemColor::BIRD, Powerups::GROW},
        {ItemColor::CAT, Powerups::FIRE},       {ItemColor::DEER, Powerups::NONE},
        {ItemColor::FROG, Powerups::TRIPLE},    {ItemColor::OWL, Powerups::NONE},
        {ItemColor::PANANDER, Powerups::NONE},  {ItemColor::MOUSE, Powerups::NONE},
        {ItemColor::PIG, Powerups::NONE},       {ItemColor::COW, Powerups::NONE},
        {ItemColor::random, Powerups::NONE},    {ItemColor::Unbreakable, Powerups::NONE},
        {ItemColor::breakable, Powerups::NONE}, {ItemColor{}, Powerups::NONE},
    };
    for (const auto& [color, power] : table) {
        SCOPED_TRACE(std::string(ToString(color)));
        Fill();
        // A colour without a power has to overwrite this with NONE, not leave it alone.
        pm->powerups = Powerups::FIRE;  // whatever was chosen before
        given.clear();

        pm->applyPower(color);
        EXPECT_EQ(pm->PowerNumber(), 0.0f);
        EXPECT_EQ(pm->powerups, power);
        // One run of the callbacks, which already see the new power, then the ball gets it.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].meter, 0.0f);
        EXPECT_EQ(seen[0].power, power);
        // NONE is announced as well, so the subscriber hears exactly once about every colour in
        // the table.
        EXPECT_EQ(given, std::vector<Powerups>{power});
        EXPECT_EQ(callbacksBeforeGiven, 1u);
    }
}

TEST_F(PowerManagerTest, RemovePowerForgetsThePowerOnly) {
    Fill();
    pm->applyPower(ItemColor::FROG);
    // One charge after the meter was emptied leaves 0.035, which lets the test tell a kept meter
    // from a reset one.
    pm->addPowerColor(ItemColor::FROG);
    seen.clear();

    pm->removePower();
    EXPECT_EQ(pm->powerups, Powerups::NONE);
    EXPECT_NEAR(pm->PowerNumber(), 0.035, 1e-6);
    EXPECT_TRUE(seen.empty());
}

TEST_F(PowerManagerTest, SettingTheMeterRunsEveryCallbackInOrder) {
    std::vector<int> order;
    pm->registerCallback([&order] { order.push_back(1); });
    pm->registerCallback([&order] { order.push_back(2); });
    pm->setPowerNumber(0.5f);
    EXPECT_EQ(pm->PowerNumber(), 0.5f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The fixture's own callback, registered first, runs as well.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].meter, 0.5f);
    // The two callbacks hold a reference to the local vector, so they are dropped before it goes
    // out of scope.
    pm->Clear();
}

TEST_F(PowerManagerTest, InitCollectsTheButtonsFromContentAndEmptiesTheMeter) {
    ASSERT_TRUE(Loader::InstantilGameObject("Objects/powers"));
    pm->setPowerNumber(0.5f);
    seen.clear();

    pm->Init();
    // The leaf button is hidden, as on a level without that power, and still counted.
    const std::map<ItemColor, float> expected = {
        {ItemColor::CAT, 0.0f}, {ItemColor::FROG, 0.0f}, {ItemColor::BIRD, 0.0f}};
    EXPECT_EQ(pm->poweritem, expected);
    EXPECT_EQ(Count(LogLevel::Error, "poweritem为空：power_ice"), 1);
    // The text shared by all these messages also counts one, so the ice button is the single
    // lookup that failed.
    EXPECT_EQ(Count(LogLevel::Error, "poweritem为空："), 1);
    EXPECT_EQ(pm->PowerNumber(), 0.0f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].meter, 0.0f);

    // The game goes on.
    pm->addPowerColor(ItemColor::CAT);
    // One record comes from Init and one from this charge, so Init keeps the registered callbacks.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PowerManagerTest, InitLooksUpTheFourButtonsInOrderBeforeTheCallbacksRun) {
    // Holds how many log lines existed when the callback ran. If the total is the same afterwards,
    // all four lookups had logged before the meter was emptied.
    size_t linesAtCallback = 0;
    pm->registerCallback([this, &linesAtCallback] { linesAtCallback = logs.lines().size(); });

    // No buttons at all: one line each, and the meter still empties.
    pm->Init();
    std::vector<std::string> lines;
    for (const auto& line : logs.lines())
        if (line.level == LogLevel::Error) lines.push_back(line.text);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"poweritem为空：power_fire", "poweritem为空：power_triple",
                                        "poweritem为空：power_ice", "poweritem为空：power_leaf"}));
    EXPECT_EQ(linesAtCallback, logs.lines().size());
    EXPECT_TRUE(pm->poweritem.empty());
    EXPECT_EQ(seen.size(), 1u);
}

// The map is keyed by colour, so the second button cannot add an entry. It leaves the first at 0
// and logs an error naming itself.
TEST_F(PowerManagerTest, TwoButtonsOfOneColourKeepOneEntryAndSaySo) {
    MakeButton("power_fire", ItemColor::CAT);
    MakeButton("power_triple", ItemColor::CAT);
    pm->findPoweritemAndAddMap("power_fire");
    pm->findPoweritemAndAddMap("power_triple");
    EXPECT_EQ(pm->poweritem, (std::map<ItemColor, float>{{ItemColor::CAT, 0.0f}}));
    EXPECT_EQ(Count(LogLevel::Error, "power_triple has the colour CAT"), 1);
}

TEST_F(PowerManagerTest, ClearForgetsTheButtonsAndEveryCallback) {
    MakeButton("power_fire", ItemColor::CAT);
    pm->findPoweritemAndAddMap("power_fire");
    ASSERT_EQ(pm->poweritem.size(), 1u);

    pm->Clear();
    EXPECT_TRUE(pm->poweritem.empty());
    // Each of these three calls would have run the callback before Clear.
    pm->setPowerNumber(0.5f);
    pm->addPowerColor(ItemColor::CAT);
    pm->applyPower(ItemColor::CAT);
    EXPECT_TRUE(seen.empty());
    // The shooter is not one of the meter's callbacks.
    EXPECT_EQ(given, std::vector<Powerups>{Powerups::FIRE});
}

}  // namespace
}  // namespace game
