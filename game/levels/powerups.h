/*
 * Numbers the powers a ball can carry and converts them to and from their names through a single
 * table.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/levels/enum_names.h"

namespace game {

/// A power carried by a ball.
enum class Powerups : int32_t {
    NONE = 0,
    // MapData::powerups has no slot for NONE, so FIRE = 1 matches its index 0 and GROW = 4 its
    // index 3.
    FIRE = 1,
    TRIPLE = 2,
    WATER = 3,
    GROW = 4,
};

// The size 5 must keep up with the rows when a power is added.
inline constexpr EnumNames<Powerups, 5> kPowerupsNames{{{
    {Powerups::NONE, "NONE"},
    {Powerups::FIRE, "FIRE"},
    {Powerups::TRIPLE, "TRIPLE"},
    {Powerups::WATER, "WATER"},
    {Powerups::GROW, "GROW"},
}}};

constexpr std::string_view ToString(Powerups value) {
    return kPowerupsNames.ToString(value);
}
constexpr bool FromName(std::string_view name, Powerups& out) {
    return kPowerupsNames.FromName(name, out);
}

}  // namespace game
