#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/api.h"
#include "game/levels/item_color.h"
#include "game/levels/item_kind.h"
#include "game/levels/map_data.h"

namespace game {

class BallBase;
class SquareData;

/// Builds the level's grid of cells and its balls, answers cell lookups, switches the cells'
/// boxes around a landing, grows the grid downwards, and makes the launchers' balls. One per
/// level, owned by the board controller, whose transform is the grid origin.
class creatorBall {
public:
    /// Loads the cell template (scaled to the cell spacing), finds "BallParent" and moves the
    /// origin to x = 0.
    explicit creatorBall(engine::Transform& origin);

    /// The current level's record; takes its size.
    std::shared_ptr<MapData> loadMapData();
    /// Takes the size of a record already read; none changes nothing.
    std::shared_ptr<MapData> useMapData(std::shared_ptr<MapData> record);
    /// Builds every cell under "Top", then switches the boxes below row 0 off.
    void createSquare();
    /// Places a ball of the catalogue entry each map value names; 0, negative or unknown values
    /// leave the cell empty.
    void creatorBallForMap(const std::vector<int32_t>& map);
    /// A ball of a kind at `pos`, under `parent`, ready to be fired or on the board. None when
    /// the content cannot make it (logged).
    BallBase* createrBall(engine::Vector3 pos, const ItemKind* itemKind, int32_t row,
                          engine::Transform* parent, bool shootball);
    /// An ordinary ball; a launcher ball (`newball`) takes a colour of the level whatever is
    /// asked.
    BallBase* createrBall(engine::Vector3 pos, ItemColor color, int32_t row, bool newball,
                          engine::Transform* parent);
    /// The cell at (row, col), both clamped to the grid as the level built it.
    SquareData* GetSquare(int32_t row, int32_t col) const;
    /// Between shots only row 0's boxes stay on; rotating levels keep every box on.
    void OffGridColliders();
    void openGridColliders();
    /// Rebuilds the neighbour list of every ball on the board.
    void connectNearBallsGlobal();
    /// One row of cells below the lowest.
    void addSquare();

    int32_t maxCols() const { return maxCols_; }
    int32_t maxRows() const { return maxRows_; }
    int32_t lastRow() const { return lastRow_; }
    const std::vector<engine::Ref<SquareData>>& squarelist() const { return squarelist_; }

    static constexpr float kSpacing = 0.67f;
    static constexpr float kBallDepth = 0.53038f;

private:
    // `cells` counts the cells tagged so far and goes up with each one built.
    void buildRow(int32_t row, engine::Transform* top, size_t& cells);
    // `balls` counts the balls tagged so far and goes up with each one built.
    BallBase* buildBall(engine::Vector3 pos, const ItemKind* itemKind, int32_t row,
                        engine::Transform* parent, bool shootball, size_t& balls);
    void switchBoxes(bool on);
    // A colour from the level's colour dictionary; false (logged) when it has none.
    static bool drawLevelColor(ItemColor& out);

    int32_t maxCols_ = 0;
    int32_t maxRows_ = 0;
    int32_t lastRow_ = 0;
    float offsetStep = 0.33f;
    std::shared_ptr<engine::Template> boxPrefab;
    engine::Ref<engine::GameObject> ballParent;
    engine::Ref<engine::Transform> firstTrans;
    std::vector<engine::Ref<SquareData>> squarelist_;
};

}  // namespace game
