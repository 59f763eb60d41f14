#pragma once

#include "engine/scene/component.h"

namespace services {

/// What a level button shows of its stars. The map tells every one inside a button the star
/// count it read; the art of the stars is the game's.
class LevelStarsView : public engine::Behaviour {
public:
    /// `stars` is the stored count, 0 for a level never won.
    virtual void ShowStars(int stars) = 0;
};

}  // namespace services
