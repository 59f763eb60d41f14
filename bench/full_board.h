#pragma once

#include <string>

namespace bench {

/// The full board's grid: 11 columns, twelve full rows and a free one below.
constexpr int kFullBoardCols = 11;
constexpr int kFullBoardRows = 12;

/// A TOP level of twelve full rows in four colours, no two neighbours alike along a row, with a
/// free row below. `bottomLeft` (when above 0) fills the first two cells of the last full row.
inline std::string FullBoard(const std::string& powerups, int bottomLeft = 0) {
    std::string text =
        "MODE 1\nSIZE 11/13\nLIMIT 0/30\nCOLOR LIMIT 4\nSTARS 100/200/300\nPOWERUPS " + powerups +
        "\nTRAGET 1/11,11\n";
    const int colours[] = {1, 2, 3, 5};
    for (int row = 0; row < kFullBoardRows; ++row) {
        for (int col = 0; col < kFullBoardCols; ++col) {
            int v = colours[(col + 2 * row) % 4];
            if (row % 2 == 1 && col == kFullBoardCols - 1) v = 0;
            if (bottomLeft > 0 && row == kFullBoardRows - 1 && col < 2) v = bottomLeft;
            text += std::to_string(v) + (col + 1 < kFullBoardCols ? " " : "\n");
        }
    }
    return text;
}

}  // namespace bench
