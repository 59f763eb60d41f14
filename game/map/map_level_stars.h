#pragma once

#include <array>
#include <string>

#include "engine/api.h"
#include "services/levelmap/level_stars_view.h"

namespace game {

/// The three stars of a level button: the first shown when the level has more than 0 stars,
/// the second more than 1, the third more than 2; each drawn by its own star sprite.
class MapLevelStars : public services::LevelStarsView {
public:
    /// The star objects, first to third, each with a sprite renderer.
    engine::Ref<engine::GameObject> first;
    engine::Ref<engine::GameObject> second;
    engine::Ref<engine::GameObject> third;

    /// The sprite of star i (0 to 2): "Sprites/UISprite/star_" followed by i + 1.
    static std::string SpritePath(int i);

    void ShowStars(int stars) override;
};

}  // namespace game
