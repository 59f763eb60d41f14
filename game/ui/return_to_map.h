#pragma once

namespace game {

/// Where every end-of-level dialog leads: the map scene, through the game manager's scene
/// change. Logged, and nothing changes, when there is no game manager.
void ReturnToMap();

}  // namespace game
