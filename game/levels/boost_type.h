/*
 * Numbers the boosts and maps each to its name and back through one compile-time table.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/levels/enum_names.h"

namespace game {

/// A boost bought for a level.
enum class BoostType : int32_t {
    ColorBallBoost = 0,
    AimBoost = 1,
    ExtraSwitchBallsBoost = 2,
    DartBoost = 3,
    TEMP = 4,  ///< has no effect
};

// Keep the 5 equal to the number of values: an entry left out becomes a blank pair, and
// `FromName("")` would then yield value 0.
inline constexpr EnumNames<BoostType, 5> kBoostTypeNames{{{
    {BoostType::ColorBallBoost, "ColorBallBoost"},
    {BoostType::AimBoost, "AimBoost"},
    {BoostType::ExtraSwitchBallsBoost, "ExtraSwitchBallsBoost"},
    {BoostType::DartBoost, "DartBoost"},
    {BoostType::TEMP, "TEMP"},
}}};

constexpr std::string_view ToString(BoostType value) {
    return kBoostTypeNames.ToString(value);
}
constexpr bool FromName(std::string_view name, BoostType& out) {
    return kBoostTypeNames.FromName(name, out);
}

}  // namespace game
