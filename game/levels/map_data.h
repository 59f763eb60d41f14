#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "game/levels/item_color.h"
#include "game/levels/limit_type.h"

namespace game {

/// One parsed level file.
class MapData {
public:
    /// The grid, row after row: cell (row, col) at col + row * maxCols; 0 is an empty cell.
    /// Empty until the first row line is read.
    std::vector<int32_t> map;
    LimitType limitType = LimitType::MOVE;
    /// The level's colours under keys 0, 1, 2 ... in order of first appearance.
    std::map<int32_t, ItemColor> colorsDict;
    /// The file's COLOR LIMIT: how many colours the fallback colour set holds.
    int32_t colors = 0;
    int32_t star_1_number = 0;
    int32_t star_2_number = 0;
    int32_t star_3_number = 0;
    int32_t maxCols = 0;
    int32_t maxRows = 0;
    /// One flag per power, in the order FIRE, TRIPLE, WATER, GROW; 0 hides its button.
    std::array<int32_t, 4> powerups{};

    /// Moves (or the time shown) still left; never below 0.
    float LimitAmount() const { return limitAmount; }
    void setLimitAmount(float value) { limitAmount = value < 0 ? 0 : value; }

private:
    float limitAmount = 40;
};

}  // namespace game
