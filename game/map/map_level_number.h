#pragma once

#include <optional>
#include <string_view>

#include "engine/api.h"

namespace game {

/// The number label of a level button: as its object is made, shows the number of the level
/// object two levels above it ("Level12" shows 12).
class MapLevelNumber : public engine::Behaviour {
public:
    void Awake() override;

    /// The level number in a level object's name: every "Level" removed, and the "(Clone)" the
    /// engine gives a made template at the end; none when the rest is not a decimal number.
    static std::optional<int> ReadNumber(std::string_view name);
};

}  // namespace game
