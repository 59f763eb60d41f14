#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/item_kind.h"
#include "game/levels/map_data.h"
#include "game/levels/target_manager.h"

namespace game {

/// Where each part of a level file was read (1-based line numbers; 0 when absent).
struct LevelLines {
    int size = 0;
    int limit = 0;
    int colorLimit = 0;
    int stars = 0;
    int powerups = 0;
    int target = 0;
    /// The line of each grid row, top row first.
    std::vector<int> rows;
};

/// The outcome of reading one level file.
struct LevelParseResult {
    /// The level; null when the text is refused.
    std::shared_ptr<MapData> mapData;
    /// From the last target line; null when the file has none (or is refused).
    std::shared_ptr<TargetManager> targetManager;
    /// The text of that target line's entries, as written.
    std::string targetText;
    LevelLines lines;
    /// True when no ordinary ball gave the level its colours and the fallback set was drawn.
    bool usedColorFallback = false;
    /// Why the text was refused, and on which line.
    int errorLine = 0;
    std::string error;

    explicit operator bool() const { return mapData != nullptr; }
};

/// Reads the level file format against an item catalogue. Pure: it keeps no state and logs
/// nothing, so the game and the level checker read levels the same way.
class LevelParser {
public:
    LevelParser() = delete;

    /// The widest grid the board can use: cells stand 0.67 apart from x = -3.5, the left
    /// wall's inner face, so a 12th column would stand past the right wall's (x = 3.5).
    static constexpr int32_t kMaxCols = 11;
    /// The deepest grid a level may ask for. The board scrolls, so no wall bounds its depth;
    /// but every cell is a scene object with its own box and every landing re-links every ball
    /// on the board. 100 rows is ten screens of board (about ten rows show above the catapult).
    static constexpr int32_t kMaxRows = 100;
    /// The fallback colour set: FROG and CAT, then up to three drawn from BEAR, BIRD, DEER.
    static constexpr int32_t kMaxFallbackColors = 5;

    static LevelParseResult Parse(std::string_view text, const std::vector<ItemKind>& catalogue);
};

}  // namespace game
