#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "game/foundation/rezo_instance_example.h"
#include "game/levels/game_constants.h"
#include "game/levels/item_kind.h"

namespace game {

/// The scene object that holds the item catalogue and the game's tunable constants, all filled
/// from content.
class GameEditorBase : public RezoInstanceExample<GameEditorBase>, public GameConstants {
public:
    /// Pictures of the power buttons, on and off; the game does not read them.
    std::vector<std::shared_ptr<engine::Sprite>> powerItemNO;
    std::vector<std::shared_ptr<engine::Sprite>> powerItemOFF;
    /// The item catalogue; entry 0 is a placeholder (0 is an empty cell in level files).
    std::vector<ItemKind> itemKinds;

    /// Per entry, its sprite's name; empty where the entry has none.
    std::vector<std::string> GetItemsName() const;

    static void Fields(engine::FieldList<GameEditorBase>& f) {
        f("powerItemNO", &GameEditorBase::powerItemNO);
        f("powerItemOFF", &GameEditorBase::powerItemOFF);
        ConstantFields(f);
        f("itemKinds", &GameEditorBase::itemKinds);
    }
};

/// The scene's game constants; the defaults when the scene holds no `GameEditorBase`.
GameConstants SceneConstants();

}  // namespace game
