/*
 * Yields the text of the wait for the next life, or nothing at the cap; the overload without
 * parameters feeds the player's data to the other.
 */
#include "game/ui/life_countdown.h"

#include "game/flow/data_manager.h"
#include "game/flow/lifes_timer.h"

namespace game {

std::optional<std::string> LifeCountdown(int lifes, int cap, float rest, bool withHours) {
    // Also covers a count above the cap: 6 lifes with a cap of 5 show no wait.
    if (lifes >= cap) return std::nullopt;
    return LifesTimer::CountdownText(rest, withHours);
}

std::optional<std::string> LifeCountdown() {
    const DataManager& data = *DataManager::Instance();
    return LifeCountdown(data.lifes(), data.CapOfLife, data.RestLifeTimer(),
                         data.TotalTimeForRestLifeHours() > 0);
}

}  // namespace game
