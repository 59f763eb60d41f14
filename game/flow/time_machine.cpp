/*
 * Compares the wall clock with a stored moment to decide whether an advert is due. The stored
 * moment moves to now when the answer is yes, and also when it is unreadable or lies in the
 * future.
 */
#include "game/flow/time_machine.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/api.h"
#include "game/flow/player_data.h"

namespace game {

bool timeMachine::getTimeToShowAds() {
    auto& store = engine::Engine::current().settings();
    const engine::DateTime now = engine::WallClock::Now();
    const std::string stored = store.GetString(PlayerData::kTimeKey, PlayerData::kDefaultTime);
    const std::optional<engine::DateTime> last = engine::DateTime::Parse(stored);
    if (!last) {
        engine::Log::Error(fmt::format(
            "timeMachine: the last advert moment \"{}\" is not a date; counting from now", stored));
        store.SetString(PlayerData::kTimeKey, now.ToString());
        return false;
    }
    const double elapsed = now.SecondsSince(*last);
    if (elapsed < 0) {
        // The clock was set back: pace from now rather than wait for it to catch up.
        store.SetString(PlayerData::kTimeKey, now.ToString());
        return false;
    }
    // A refusal leaves the stored moment alone, so frequent checks do not postpone the advert: 599
    // s gives false, 600 s goes on to true.
    if (elapsed < kAdvertPacing) return false;
    store.SetString(PlayerData::kTimeKey, now.ToString());
    return true;
}

}  // namespace game
