/*
 * Prepares a playable level on entry and takes its shared hooks back on exit. EnterScene sets up
 * the level data, the map and the panels, then makes the power meter and the level target refresh
 * those panels. ExiteScene moves a won level on to the next before it clears the meter and the
 * target callback.
 */
#include "game/flow/game_scene.h"

#include <algorithm>

#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/level_count.h"
#include "game/levels/map_manager.h"
#include "game/shooting/power_manager.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

void GameScene::EnterScene() {
    DataManager::Instance()->InitLevelData();
    MapManager::Instance()->Init();

    AddUIPanelInScene();
    UIPanelManager& panels = *UIPanelManager::Instance();
    panels.HideAllPanel();
    panels.ShownPanel(PrefabPath::UIPANEL_GAME);

    // ExiteScene reads this flag to decide whether to advance, so a win left over from the
    // previous level would otherwise skip one that was not won.
    if (engine::Ref<GameEvent> events = GameEvent::Instance()) events->winStarted = false;
    if (engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->StopBGMusic();

    PowerManager& power = *PowerManager::Instance();
    // A power armed in the last level must not ride into this one.
    power.removePower();
    power.Init();
    power.registerCallback([] { UIPanelManager::Instance()->UpdatePanel(); });
    // Every count of the level's target redraws its counters.
    MapManager::Instance()->registerActionInTargetManager(
        [] { UIPanelManager::Instance()->UpdatePanel(); });
}

void GameScene::AddUIPanelInScene() {
    UIPanelManager& panels = *UIPanelManager::Instance();
    for (const char* path :
         {PrefabPath::UIPANEL_GAME, PrefabPath::UIPANEL_TIPS, PrefabPath::UIPANEL_BOOST,
          PrefabPath::UIPANEL_BOOSTSHOP, PrefabPath::UIPANEL_PAUSE, PrefabPath::UIPANEL_WIN,
          PrefabPath::UIPANEL_FAILED, PrefabPath::UIPANEL_FAILED_BANNER,
          PrefabPath::UIPANEL_PLAY_BANNER, PrefabPath::UIPANEL_WIN_BANNER,
          PrefabPath::UIPANEL_CONGRATULATION, PrefabPath::UIPANEL_GEMSHOP,
          PrefabPath::UIPANEL_TUTORIAL, PrefabPath::UIPANEL_REWARD})
        panels.addUIPanelInCuretnSceneAndInit(path);
}

void GameScene::ExiteScene() {
    BaseScene::ExiteScene();
    // A won level leads on to the next one; after the last there is none.
    engine::Ref<GameEvent> events = GameEvent::Instance();
    if (events && events->winStarted) {
        DataManager& data = *DataManager::Instance();
        // The cap keeps the number within the level count. With 20 levels, leaving level 7 gives
        // 8, which is stored; leaving level 20 gives min(21, 20) = 20, which is not greater, so
        // nothing is written.
        const int next = std::min(data.currentLevel() + 1, static_cast<int>(LevelCount()));
        if (next > data.currentLevel()) data.setCurrentLevel(next);
    }
    PowerManager::Instance()->Clear();
    MapManager::Instance()->removeActionInTargetManager();
}

}  // namespace game
