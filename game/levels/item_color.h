#pragma once

#include <cstdint>
#include <string_view>

#include "game/levels/enum_names.h"

namespace game {

/// The colour of a piece, each drawn as an animal. The numbers appear in level files and
/// target records; there is no 0.
enum class ItemColor : int32_t {
    BEAR = 1,
    BIRD = 2,
    CAT = 3,
    DEER = 4,
    FROG = 5,
    OWL = 6,
    PANANDER = 7,
    MOUSE = 8,
    PIG = 9,
    COW = 10,
    random = 11,       ///< takes a colour of the level when built; sealed in ice when Breakable
    Unbreakable = 12,  ///< not a colour: never in the level's colours, never set off by a landing
    breakable = 13,    ///< not a colour: a stone
};

inline constexpr EnumNames<ItemColor, 13> kItemColorNames{{{
    {ItemColor::BEAR, "BEAR"},
    {ItemColor::BIRD, "BIRD"},
    {ItemColor::CAT, "CAT"},
    {ItemColor::DEER, "DEER"},
    {ItemColor::FROG, "FROG"},
    {ItemColor::OWL, "OWL"},
    {ItemColor::PANANDER, "PANANDER"},
    {ItemColor::MOUSE, "MOUSE"},
    {ItemColor::PIG, "PIG"},
    {ItemColor::COW, "COW"},
    {ItemColor::random, "random"},
    {ItemColor::Unbreakable, "Unbreakable"},
    {ItemColor::breakable, "breakable"},
}}};

constexpr std::string_view ToString(ItemColor value) {
    return kItemColorNames.ToString(value);
}
constexpr bool FromName(std::string_view name, ItemColor& out) {
    return kItemColorNames.FromName(name, out);
}

}  // namespace game
