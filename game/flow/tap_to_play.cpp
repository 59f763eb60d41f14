#include "game/flow/tap_to_play.h"

#include <algorithm>

#include "game/flow/data_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/load_scene_manager.h"
#include "game/flow/menu_sccene.h"
#include "game/foundation/prefab_path.h"

namespace game {

void TapToPlay::Update() {
    bool tapped = engine::Input::GetKeyDown(engine::KeyCode::Return) ||
                  engine::Input::GetKeyDown(engine::KeyCode::Space);
    for (const engine::Touch& touch : engine::Input::touches())
        tapped = tapped || touch.phase == engine::TouchPhase::Ended;
    if (tapped) Play();
}

void TapToPlay::Play() {
    auto manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Error("TapToPlay: no game manager in the scene");
        return;
    }
    // Only from the title screen itself: a change already under way has its own scene, and
    // the title screen reached by one is played only once its cover has gone.
    if (!dynamic_cast<MenuSccene*>(manager->currentScene.get())) return;
    if (auto loader = LoadSceneManager::Instance(); loader && loader->Covering()) return;
    DataManager& data = *DataManager::Instance();
    data.setCurrentLevel(std::max(1, data.currentLevel()));
    manager->ChangeScene(PrefabPath::SCENE_GAME);
}

}  // namespace game
