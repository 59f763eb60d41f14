#pragma once

#include <memory>
#include <vector>

#include "engine/api.h"

namespace game {

/// The picture of a level's background: one of `pictures` per block of 20 levels (levels 1 to
/// 20 show the first), or none past the last block.
int BackgroundIndex(int currentLevel);

/// On a background image (a UI image or a sprite): shows the picture of the current level's
/// block each time it is enabled; past the last picture the image keeps its sprite.
class BackgroundCtr : public engine::Behaviour {
public:
    /// One per block of 20 levels, first block first.
    std::vector<std::shared_ptr<engine::Sprite>> pictures;

    void OnEnable() override;
};

/// On a background sprite: keeps it centred under the camera and large enough to cover the
/// whole view at any screen shape (the picture keeps its proportions; its edges are cut).
class BackgroundCover : public engine::Behaviour {
public:
    void LateUpdate() override;
    /// Fits the sprite to the main camera's view now.
    void Cover();
};

}  // namespace game
