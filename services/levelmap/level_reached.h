#pragma once

#include <functional>

#include "engine/core/event.h"

namespace services {

/// The level-reached event of the level map: the number of a level whose button was tapped.
/// It belongs to no map object, so that a listener need not hold the scene's map; its
/// listeners last for one run (a new engine starts with nobody listening).
class LevelReached {
public:
    /// Hears every level reached until the subscription ends.
    [[nodiscard]] static engine::Subscription Subscribe(std::function<void(int)> listener);
    /// Tells every listener that level `number` was chosen.
    static void Raise(int number);
};

}  // namespace services
