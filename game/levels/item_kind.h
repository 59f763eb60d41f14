#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/sprite.h"
#include "engine/scene/component_types.h"
#include "engine/scene/template.h"
#include "game/levels/applying_prefab_types.h"
#include "game/levels/item_color.h"
#include "game/levels/item_types.h"
#include "game/levels/powerups.h"

namespace game {

/// One entry of the item catalogue. Its position in the catalogue is the number used in level
/// files and target records. Shared by reference: every ball of a kind points at its entry.
struct ItemKind {
    /// The picture; also the icon in target displays and the source of the entry's name.
    std::shared_ptr<engine::Sprite> sprite;
    ItemColor color{};
    ItemTypes itemType = ItemTypes::Simple;
    Powerups powerUp = Powerups::NONE;
    /// The object built for the piece; also the decoration of a ball that takes this kind.
    std::shared_ptr<engine::Template> prefab;
    ApplyingPrefabTypes applyingPrefab = ApplyingPrefabTypes::Replace;
    /// Spawned where the piece is destroyed (a stone's crack, a crate's fish); may be empty.
    std::shared_ptr<engine::Template> onDestroyEffect;
    /// For stones: hits still taken before a stone of this kind gives way, shared by all of them.
    int32_t appearBallAfterDestroyNum = 0;
    int32_t score = 10;

    ItemKind() = default;
    ItemKind(std::shared_ptr<engine::Sprite> sprite_, ItemColor color_, ItemTypes itemType_)
        : sprite(std::move(sprite_)), color(color_), itemType(itemType_) {}

    static void Fields(engine::FieldList<ItemKind>& f) {
        f("sprite", &ItemKind::sprite);
        f("color", &ItemKind::color);
        f("itemType", &ItemKind::itemType);
        f("powerUp", &ItemKind::powerUp);
        f("prefab", &ItemKind::prefab);
        f("applyingPrefab", &ItemKind::applyingPrefab);
        f("onDestroyEffect", &ItemKind::onDestroyEffect);
        f("appearBallAfterDestroyNum", &ItemKind::appearBallAfterDestroyNum);
        f("score", &ItemKind::score);
    }
};

}  // namespace game
