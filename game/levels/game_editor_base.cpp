/*
 * Reads the scene's `GameEditorBase`: item names keep the catalogue's indexes, and the constants
 * fall back to their defaults when there is no editor.
 */
#include "game/levels/game_editor_base.h"

namespace game {

std::vector<std::string> GameEditorBase::GetItemsName() const {
    std::vector<std::string> names(itemKinds.size());
    for (size_t i = 0; i < itemKinds.size(); ++i)
        if (itemKinds[i].sprite) names[i] = itemKinds[i].sprite->name;
    return names;
}

GameConstants SceneConstants() {
    engine::Ref<GameEditorBase> editor = GameEditorBase::Instance();
    return editor ? static_cast<const GameConstants&>(*editor) : GameConstants{};
}

}  // namespace game
