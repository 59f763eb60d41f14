#pragma once

#include <string>

#include "game/foundation/run_event.h"

namespace game {

/// Raised with a clip path when the player data store wants a sound on the interface channel
/// (the coins when gems are spent). The sound player builds on the data store, so the store cannot
/// call it; the sound player connects its interface-channel play here when it starts. With nobody
/// connected (headless tests) the request is simply not heard.
inline RunEvent<std::string> UISoundRequested;

}  // namespace game
