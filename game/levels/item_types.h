#pragma once

#include <cstdint>
#include <string_view>

#include "game/levels/enum_names.h"

namespace game {

/// The role of a piece on the board.
enum class ItemTypes : int32_t {
    Simple = 0,     ///< an ordinary coloured ball
    Top = 1,        ///< counted by the TOP target
    Rotation = 2,   ///< the centre of a rotating cluster
    Cub = 3,        ///< a crate; releases a fish on FISH levels
    Extra = 4,      ///< releases its power when a ball lands next to it
    Breakable = 5,  ///< a stone or an iced ball, hit by a ball landing next to it
    NONE = 6,
};

inline constexpr EnumNames<ItemTypes, 7> kItemTypesNames{{{
    {ItemTypes::Simple, "Simple"},
    {ItemTypes::Top, "Top"},
    {ItemTypes::Rotation, "Rotation"},
    {ItemTypes::Cub, "Cub"},
    {ItemTypes::Extra, "Extra"},
    {ItemTypes::Breakable, "Breakable"},
    {ItemTypes::NONE, "NONE"},
}}};

constexpr std::string_view ToString(ItemTypes value) {
    return kItemTypesNames.ToString(value);
}
constexpr bool FromName(std::string_view name, ItemTypes& out) {
    return kItemTypesNames.FromName(name, out);
}

}  // namespace game
