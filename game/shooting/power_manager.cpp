/*
 * Holds the charge shared by the power buttons and turns the tapped button's colour into a power.
 * Charge enters through addPowerColor and is spent by applyPower; both run the registered
 * callbacks. applyPower also raises PowerGivenToCurrentBall, which carries the power on to the
 * ball.
 */
#include "game/shooting/power_manager.h"

#include <utility>

#include "engine/api.h"
#include "game/shooting/power_item.h"

namespace game {
namespace {

Powerups PowerOf(ItemColor color) {
    switch (color) {
        case ItemColor::BEAR:
            return Powerups::WATER;
        case ItemColor::BIRD:
            return Powerups::GROW;
        case ItemColor::CAT:
            return Powerups::FIRE;
        case ItemColor::FROG:
            return Powerups::TRIPLE;
        default:
            return Powerups::NONE;
    }
}

/// The button of that name, hidden or not: a level without a power hides its button before
/// the meter is set up, and it is still one of the screen's buttons.
PowerItem* FindPowerItem(const std::string& name) {
    for (PowerItem* item : engine::FindObjectsOfType<PowerItem>(true))
        if (item->gameObject().name() == name) return item;
    return nullptr;
}

}  // namespace

void PowerManager::Init() {
    findPoweritemAndAddMap("power_fire");
    findPoweritemAndAddMap("power_triple");
    findPoweritemAndAddMap("power_ice");
    findPoweritemAndAddMap("power_leaf");
    setPowerNumber(0);
}

void PowerManager::findPoweritemAndAddMap(const std::string& name) {
    PowerItem* item = FindPowerItem(name);
    if (!item) {
        engine::Log::Error("poweritem为空：" + name);
        return;
    }
    // emplace leaves an existing entry alone, so when two buttons share a colour the first one
    // stays and the second is only logged.
    if (!poweritem.emplace(item->color, 0.0f).second)
        engine::Log::Error("PowerManager: " + name + " has the colour " +
                           std::string(ToString(item->color)) + " of another power button");
}

void PowerManager::registerCallback(std::function<void()> callback) {
    action.Add(std::move(callback));
}

void PowerManager::addPowerColor(ItemColor /*color*/) {
    // From empty, 28 balls give about 0.98 and the 29th about 1.015, which the next line cuts to
    // 1. The callbacks run for both values.
    setPowerNumber(PowerNumber() + kChargePerBall);
    if (PowerNumber() >= 1) setPowerNumber(1);
}

void PowerManager::applyPower(ItemColor color) {
    // Both fields are set before the callbacks and the event, so listeners already see an empty
    // meter and the chosen power.
    powerNumber = 0;
    powerups = PowerOf(color);
    action.Invoke();
    PowerGivenToCurrentBall.Invoke(powerups);
}

void PowerManager::removePower() {
    powerups = Powerups::NONE;
}

void PowerManager::Clear() {
    poweritem.clear();
    action.Clear();
}

void PowerManager::setPowerNumber(float value) {
    powerNumber = value;
    action.Invoke();
}

}  // namespace game
