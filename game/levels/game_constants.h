#pragma once

#include <cstdint>

#include "engine/scene/field_reader.h"

namespace game {

/// The tunable constants shared by `GameEditorBase` and `LevelDataBase`, with their defaults;
/// the scene description may override each.
struct GameConstants {
    int32_t CapOfLife = 5;
    float TotalTimeForRestLifeHours = 0;
    float TotalTimeForRestLifeMin = 15;
    float TotalTimeForRestLifeSec = 60;
    int32_t CostIfRefill = 12;
    int32_t FirstGems = 10;
    /// Gems asked for more moves after a failed level, and the moves given for them.
    int32_t FailedCost = 5;
    int32_t ExtraFailedMoves = 5;

    /// Lists the constants among the fields of a holder T.
    template <class T>
    static void ConstantFields(engine::FieldList<T>& f) {
        f("CapOfLife", &GameConstants::CapOfLife);
        f("TotalTimeForRestLifeHours", &GameConstants::TotalTimeForRestLifeHours);
        f("TotalTimeForRestLifeMin", &GameConstants::TotalTimeForRestLifeMin);
        f("TotalTimeForRestLifeSec", &GameConstants::TotalTimeForRestLifeSec);
        f("CostIfRefill", &GameConstants::CostIfRefill);
        f("FirstGems", &GameConstants::FirstGems);
        f("FailedCost", &GameConstants::FailedCost);
        f("ExtraFailedMoves", &GameConstants::ExtraFailedMoves);
    }
};

}  // namespace game
