#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "game/foundation/rezo_instance_example.h"
#include "game/levels/item_kind.h"

namespace game {

/// A second holder of the game's constants, shaped like `GameEditorBase`; nothing reads it.
class LevelDataBase : public RezoInstanceExample<LevelDataBase> {
public:
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    int32_t CapOfLife = 5;
    float TotalTimeForRestLifeHours = 0;
    float TotalTimeForRestLifeMin = 15;
    float TotalTimeForRestLifeSec = 60;
    int32_t CostIfRefill = 12;
    int32_t FirstGems = 10;
    int32_t FailedCost = 5;
    int32_t ExtraFailedMoves = 5;
    std::vector<ItemKind> items;

    static void Fields(engine::FieldList<LevelDataBase>& f) {
        f("sprites", &LevelDataBase::sprites);
        f("CapOfLife", &LevelDataBase::CapOfLife);
        f("TotalTimeForRestLifeHours", &LevelDataBase::TotalTimeForRestLifeHours);
        f("TotalTimeForRestLifeMin", &LevelDataBase::TotalTimeForRestLifeMin);
        f("TotalTimeForRestLifeSec", &LevelDataBase::TotalTimeForRestLifeSec);
        f("CostIfRefill", &LevelDataBase::CostIfRefill);
        f("FirstGems", &LevelDataBase::FirstGems);
        f("FailedCost", &LevelDataBase::FailedCost);
        f("ExtraFailedMoves", &LevelDataBase::ExtraFailedMoves);
        f("items", &LevelDataBase::items);
    }
};

}  // namespace game
