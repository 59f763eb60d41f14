#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "game/foundation/rezo_instance_example.h"
#include "game/levels/item_kind.h"

namespace game {

/// The scene object that holds the item catalogue and the game's tunable constants, all filled
/// from content.
class GameEditorBase : public RezoInstanceExample<GameEditorBase> {
public:
    /// Pictures of the power buttons, on and off; the game does not read them.
    std::vector<std::shared_ptr<engine::Sprite>> powerItemNO;
    std::vector<std::shared_ptr<engine::Sprite>> powerItemOFF;
    int32_t CapOfLife = 5;
    float TotalTimeForRestLifeHours = 0;
    float TotalTimeForRestLifeMin = 15;
    float TotalTimeForRestLifeSec = 60;
    int32_t CostIfRefill = 12;
    int32_t FirstGems = 10;
    /// Gems asked for more moves after a failed level, and the moves given for them.
    int32_t FailedCost = 5;
    int32_t ExtraFailedMoves = 5;
    /// The item catalogue; entry 0 is a placeholder (0 is an empty cell in level files).
    std::vector<ItemKind> itemKinds;

    /// Per entry, its sprite's name; empty where the entry has none.
    std::vector<std::string> GetItemsName() const;

    static void Fields(engine::FieldList<GameEditorBase>& f) {
        f("powerItemNO", &GameEditorBase::powerItemNO);
        f("powerItemOFF", &GameEditorBase::powerItemOFF);
        f("CapOfLife", &GameEditorBase::CapOfLife);
        f("TotalTimeForRestLifeHours", &GameEditorBase::TotalTimeForRestLifeHours);
        f("TotalTimeForRestLifeMin", &GameEditorBase::TotalTimeForRestLifeMin);
        f("TotalTimeForRestLifeSec", &GameEditorBase::TotalTimeForRestLifeSec);
        f("CostIfRefill", &GameEditorBase::CostIfRefill);
        f("FirstGems", &GameEditorBase::FirstGems);
        f("FailedCost", &GameEditorBase::FailedCost);
        f("ExtraFailedMoves", &GameEditorBase::ExtraFailedMoves);
        f("itemKinds", &GameEditorBase::itemKinds);
    }
};

}  // namespace game
