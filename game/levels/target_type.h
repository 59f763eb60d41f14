#pragma once

#include <cstdint>
#include <string_view>

#include "game/levels/enum_names.h"

namespace game {

/// What must be achieved to win a level.
enum class TargetType : int32_t {
    NONE = 0,
    TOP = 1,     ///< clear the top row
    ANIMAL = 2,  ///< clear balls of given colours
    FISH = 3,    ///< break crates
    ROUND = 4,   ///< clear the pieces of a rotating cluster
};

inline constexpr EnumNames<TargetType, 5> kTargetTypeNames{{{
    {TargetType::NONE, "NONE"},
    {TargetType::TOP, "TOP"},
    {TargetType::ANIMAL, "ANIMAL"},
    {TargetType::FISH, "FISH"},
    {TargetType::ROUND, "ROUND"},
}}};

constexpr std::string_view ToString(TargetType value) {
    return kTargetTypeNames.ToString(value);
}
constexpr bool FromName(std::string_view name, TargetType& out) {
    return kTargetTypeNames.FromName(name, out);
}

}  // namespace game
