#pragma once

#include <cstdint>
#include <string_view>

#include "game/levels/enum_names.h"

namespace game {

/// How a kind's decoration is combined with the ball that carries it.
enum class ApplyingPrefabTypes : int32_t {
    Replace = 0,  ///< the ball's sprite is hidden, the decoration stands in its place
    Apply = 1,    ///< drawn 20 sorting steps above the ball
    Behind = 2,   ///< drawn 20 sorting steps below the ball
};

inline constexpr EnumNames<ApplyingPrefabTypes, 3> kApplyingPrefabTypesNames{{{
    {ApplyingPrefabTypes::Replace, "Replace"},
    {ApplyingPrefabTypes::Apply, "Apply"},
    {ApplyingPrefabTypes::Behind, "Behind"},
}}};

constexpr std::string_view ToString(ApplyingPrefabTypes value) {
    return kApplyingPrefabTypesNames.ToString(value);
}
constexpr bool FromName(std::string_view name, ApplyingPrefabTypes& out) {
    return kApplyingPrefabTypesNames.FromName(name, out);
}

}  // namespace game
