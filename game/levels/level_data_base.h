#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "game/foundation/rezo_instance_example.h"
#include "game/levels/game_constants.h"
#include "game/levels/item_kind.h"

namespace game {

/// A second holder of the game's constants, shaped like `GameEditorBase`; nothing reads it.
class LevelDataBase : public RezoInstanceExample<LevelDataBase>, public GameConstants {
public:
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<ItemKind> items;

    static void Fields(engine::FieldList<LevelDataBase>& f) {
        f("sprites", &LevelDataBase::sprites);
        ConstantFields(f);
        f("items", &LevelDataBase::items);
    }
};

}  // namespace game
