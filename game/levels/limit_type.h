#pragma once

#include <cstdint>
#include <string_view>

#include "game/levels/enum_names.h"

namespace game {

/// How a level is limited. A TIME limit is only labelled as time; it still counts shots.
enum class LimitType : int32_t {
    MOVE = 0,
    TIME = 1,
};

inline constexpr EnumNames<LimitType, 2> kLimitTypeNames{{{
    {LimitType::MOVE, "MOVE"},
    {LimitType::TIME, "TIME"},
}}};

constexpr std::string_view ToString(LimitType value) {
    return kLimitTypeNames.ToString(value);
}
constexpr bool FromName(std::string_view name, LimitType& out) {
    return kLimitTypeNames.FromName(name, out);
}

}  // namespace game
