/*
 * Fetches the game manager on each call and hands it the map scene's path; the null test guards
 * the dereference that follows.
 */
#include "game/ui/return_to_map.h"

#include "engine/api.h"
#include "game/flow/game_manager.h"
#include "game/foundation/prefab_path.h"

namespace game {

void ReturnToMap() {
    engine::Ref<GameManager> manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Error("ReturnToMap: no GameManager; the dialog cannot leave the level");
        return;
    }
    manager->ChangeScene(PrefabPath::SCENE_MAP);
}

}  // namespace game
