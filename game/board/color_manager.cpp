/*
 * Recolours a ball by handing its BallData the catalogue entry of the new colour, so sprite,
 * animator and power change together in setItemKind.
 */
#include "game/board/color_manager.h"

#include <string>

#include "engine/render/sprite_renderer.h"
#include "game/board/ball_data.h"
#include "game/levels/game_helper.h"

namespace game {

void ColorManager::SetColor(ItemColor value) {
    BallType = value;
    engine::Log::Info("Replace color " + std::string(ToString(value)));
    if (auto* record = GetComponent<BallData>())
        record->setItemKind(GameHelper::GetItemKindByColor(value));
}

// Unlike the ItemColor overload, this one leaves the record's kind alone and only redraws that
// kind's sprite.
void ColorManager::SetColor(int32_t value) {
    BallType = static_cast<ItemColor>(value);
    auto* record = GetComponent<BallData>();
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (record && record->ItemKind() && sprite) sprite->sprite = record->ItemKind()->sprite;
}

void ColorManager::ChangeRandomColor() {
    if (auto* record = GetComponent<BallData>())
        record->setItemKind(GameHelper::GetItemKindByColor(GameHelper::GetRandomColor()));
}

}  // namespace game
