#pragma once

#include <optional>
#include <string>

namespace game {

/// The wait for the next life as the panels show it: none while `lifes` are at `cap`,
/// otherwise the `rest` seconds as "mm:ss", or "hh:mm:ss" when the period counts hours.
std::optional<std::string> LifeCountdown(int lifes, int cap, float rest, bool withHours);

/// The same for the player's record.
std::optional<std::string> LifeCountdown();

}  // namespace game
