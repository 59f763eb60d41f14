/*
 * Shows or hides three star objects by count and gives each one its numbered sprite.
 */
#include "game/map/map_level_stars.h"

#include "game/foundation/resource_loader.h"

namespace game {

std::string MapLevelStars::SpritePath(int i) {
    return "Sprites/UISprite/star_" + std::to_string(i + 1);
}

void MapLevelStars::ShowStars(int stars) {
    const std::array<engine::GameObject*, 3> objects = {first.get(), second.get(), third.get()};
    ResourceLoader<engine::Sprite> sprites;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* star = objects[static_cast<size_t>(i)];
        if (!star) continue;
        // With stars = 2, the tests 2 > 0 and 2 > 1 show two objects and 2 > 2 hides the third.
        star->SetActive(stars > i);
        if (auto* renderer = star->GetComponent<engine::SpriteRenderer>())
            renderer->sprite = sprites.loader(SpritePath(i));
    }
}

}  // namespace game
