#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "game/foundation/noraml_instance_example.h"
#include "game/levels/item_kind.h"
#include "game/levels/map_data.h"
#include "game/levels/target_manager.h"

namespace game {

class BallData;

/// Reads the level about to be played and answers every question about it: its grid, limit,
/// stars, powers, colours and target.
class MapManager : public NoramlInstanceExample<MapManager> {
public:
    /// Makes a fresh default record current, then reads "level/<currentLevel>". None when the
    /// file is missing or refused (one error line says which level, line and fault); the fresh
    /// default record then stays current and the target manager is left as it was.
    std::shared_ptr<MapData> LoadMapData(int32_t currentLevel);
    /// Reads a level text against the scene's catalogue; replaces the target manager when the
    /// text has a target line and reads whole. None, with an error line, when it is refused.
    std::shared_ptr<MapData> processGameDataFromString(std::string_view mapText);

    // The current record.
    const std::vector<int32_t>& map() const { return mapData->map; }
    int32_t maxCol() const { return mapData->maxCols; }
    int32_t maxRow() const { return mapData->maxRows; }
    const std::map<int32_t, ItemColor>& colorDict() const { return mapData->colorsDict; }
    const std::array<int32_t, 4>& powerups() const { return mapData->powerups; }
    int32_t star_1_number() const { return mapData->star_1_number; }
    int32_t star_2_number() const { return mapData->star_2_number; }
    int32_t star_3_number() const { return mapData->star_3_number; }
    LimitType limitType() const { return mapData->limitType; }
    void setLimitType(LimitType type) { mapData->limitType = type; }
    float LimitAmount() const { return mapData->LimitAmount(); }
    void setLimitAmount(float amount) { mapData->setLimitAmount(amount); }

    // The current target; NONE and empty before any level with a target line.
    TargetType targetType() const;
    const TargetCounts& targetInfo() const;
    bool checkLevelComplete() const;
    /// Counts a destroyed, hit or dropped piece under the number its target type asks for.
    void AddTargetCount(const BallData& balldata);

    /// The catalogue number a piece of `kind` in `row` is counted under on a level of that
    /// target type: 0 when it counts nowhere, -1 when no catalogue entry matches.
    static int32_t TargetNumberOf(TargetType type, const ItemKind* kind, int32_t row,
                                  const std::vector<ItemKind>& catalogue);

    void Init() override {}
    /// Runs `callback` after every count of any level's target, until the next registration
    /// or `removeActionInTargetManager`.
    void registerActionInTargetManager(std::function<void()> callback);
    void removeActionInTargetManager();

    std::shared_ptr<MapData> mapData = std::make_shared<MapData>();
    std::shared_ptr<TargetManager> targetManager;

private:
    // The listener on every target's change; the targets come and go with their levels.
    engine::Subscription targetChanged;

    std::shared_ptr<MapData> Parse(std::string_view text, const std::string& source);
};

}  // namespace game
