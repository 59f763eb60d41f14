/*
 * Carries the game from scene to scene and answers game states with panels. A request enters
 * through ChangeScene, which picks a scene object and hands it to Change; the loader then calls
 * back into Arrive, where the scene objects swap, and End, which settles the result and starts
 * waiting requests. The changing flag spans that whole path, so one load runs at a time.
 * Separately, a level button sets the level and raises GameStart through GameEvent, and the status
 * subscription made in Start brings that state back to OnStatusChanged, which opens the panel.
 */
#include "game/flow/game_manager.h"

#include <utility>

#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/flow/game_scene.h"
#include "game/flow/load_scene_manager.h"
#include "game/flow/map_scene.h"
#include "game/flow/menu_sccene.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/map_manager.h"
#include "game/shooting/boost_manager.h"
#include "game/ui/ui_panel_manager.h"
#include "services/levelmap/level_reached.h"

namespace game {

void GameManager::Awake() {
    DataManager::Instance()->Init();
}

void GameManager::Start() {
    startScene = engine::SceneManager::activeSceneName();
    // Started on the map (a scene file that carries the persistent objects itself), the map is
    // entered as if it had been changed to.
    if (startScene == PrefabPath::SCENE_MAP)
        currentScene = std::make_unique<MapScene>();
    else
        currentScene = std::make_unique<MenuSccene>();
    // The first scene is entered directly, with no loader or cover, and before the status
    // subscription below exists.
    currentScene->EnterScene();
    status = GameEvent::OnStatus.Subscribe([this](GameState value) { OnStatusChanged(value); });
    refresh = DataManager::Instance()->RegisterUIUpData(
        [] { UIPanelManager::Instance()->UpdatePanel(); });
}

void GameManager::OnDestroy() {
    removeGameEvent();
}

// The status and level callbacks capture a bare this, so both subscriptions have to end before the
// object goes; OnDestroy relies on this method for that.
void GameManager::removeGameEvent() {
    status.Reset();
    levelReached.Reset();
    DataManager::Instance()->ReMoveUIUpData(refresh);
}

// The title screen's name also yields null here, so callers that want that scene must build its
// object themselves.
std::unique_ptr<BaseScene> GameManager::CreateScene(const std::string& sceneName) {
    if (sceneName == PrefabPath::SCENE_MAP) return std::make_unique<MapScene>();
    if (sceneName == PrefabPath::SCENE_GAME) return std::make_unique<GameScene>();
    return nullptr;
}

namespace {

bool SceneInContent(const std::string& sceneName) {
    return !engine::Resources::FindFile(typeid(engine::SceneAsset), "Scenes/" + sceneName).empty();
}

}  // namespace

void GameManager::ChangeScene(const std::string& sceneName) {
    if (changing) {
        // Two loads at once would race for the cover and the scene objects.
        engine::Log::Info("GameManager: a scene change is under way; '" + sceneName +
                          "' follows once it has ended");
        waiting.push_back(sceneName);
        return;
    }
    // Before Start has run startScene is empty, so there is no title screen to fall back to and
    // the request goes on as an ordinary map change.
    if (sceneName == PrefabPath::SCENE_MAP && !SceneInContent(sceneName) && !startScene.empty()) {
        engine::Log::Info("GameManager: no level map in the content; '" + sceneName +
                          "' leads to the title screen '" + startScene + "'");
        Change(startScene, std::make_unique<MenuSccene>());
        return;
    }
    std::unique_ptr<BaseScene> next = CreateScene(sceneName);
    // Checked before Change touches anything: currentScene stays in place and changing stays
    // false, which End's loop relies on to move to the next name.
    if (!next) {
        engine::Log::Error("GameManager: no scene class for '" + sceneName +
                           "'; the scene stays as it is");
        return;
    }
    Change(sceneName, std::move(next));
}

void GameManager::Change(const std::string& sceneName, std::unique_ptr<BaseScene> next) {
    engine::Ref<LoadSceneManager> loader = LoadSceneManager::Instance();
    if (!loader) {
        engine::Log::Error("GameManager: no scene loader; cannot change to '" + sceneName + "'");
        return;
    }
    // The outgoing scene keeps its panels until the new one is known to have loaded.
    changing = true;
    outgoingScene = std::move(currentScene);
    currentScene = std::move(next);
    engine::Ref<GameManager> self(this);
    loader->LoadScene(
        sceneName,
        [self](const std::string&) {
            if (self) self->Arrive();
        },
        [self](bool arrived) {
            if (self) self->End(arrived);
        });
}

// The old scene exits before the new one enters, so its cleanup can't undo what the new scene sets
// up. The changing flag is still true here, so a change requested by either scene object waits for
// End.
void GameManager::Arrive() {
    if (outgoingScene) outgoingScene->ExiteScene();
    outgoingScene.reset();
    if (currentScene) currentScene->EnterScene();
}

void GameManager::End(bool arrived) {
    // Arrive has already emptied outgoingScene if it ran. Otherwise the old scene was not exited,
    // so it is put back without a second EnterScene.
    if (!arrived && outgoingScene) currentScene = std::move(outgoingScene);
    outgoingScene.reset();
    changing = false;
    // A name refused at once starts nothing; the next one waiting is tried.
    while (!changing && !waiting.empty()) {
        // Copied, because pop_front destroys the string in the queue.
        const std::string next = waiting.front();
        waiting.pop_front();
        ChangeScene(next);
    }
}

void GameManager::OnStatusChanged(GameState status) {
    UIPanelManager& panels = *UIPanelManager::Instance();
    switch (status) {
        case GameState::GameStart:
            BoostManager::Instance()->FristerBooster();
            panels.ShownPanel(PrefabPath::UIPANEL_MENUPLAY);
            break;
        case GameState::GameOver:
            panels.ShownPanel(PrefabPath::UIPANEL_FAILED);
            // Charged on each GameOver notification, so announcing that state twice for one loss
            // would cost two lives.
            DataManager::Instance()->SpendLife(1);
            break;
        case GameState::GameFailedBanner:
            panels.ShownPanel(PrefabPath::UIPANEL_FAILED_BANNER);
            break;
        case GameState::GamePause:
            panels.ShownPanel(PrefabPath::UIPANEL_PAUSE);
            break;
        case GameState::GameWinBanner:
            panels.ShownPanel(PrefabPath::UIPANEL_WIN_BANNER);
            break;
        case GameState::GameWinMenu:
            panels.ShownPanel(PrefabPath::UIPANEL_WIN);
            break;
        case GameState::GamePlayBanner:
            panels.ShownPanel(PrefabPath::UIPANEL_PLAY_BANNER);
            break;
        // The remaining states, GamePlaying and WaitAfterClose among them, open no panel here.
        default:
            break;
    }
}

void GameManager::RegesiterLevelMapEvent() {
    levelReached =
        services::LevelReached::Subscribe([this](int number) { OnLevelClicked(number); });
}

void GameManager::RemoveLevelMapEvent() {
    levelReached.Reset();
}

void GameManager::OnLevelClicked(int Number) {
    if (engine::EventSystem::IsPointerOverGameObject()) return;
    UIPanelManager& panels = *UIPanelManager::Instance();
    for (const char* path : {PrefabPath::UIPANEL_MENUPLAY, PrefabPath::UIPANEL_GEMSHOP,
                             PrefabPath::UIPANEL_LIFESHOP}) {
        engine::Ref<BaseUI> panel = panels.GetBaseUI(path);
        // A panel that exists but is hidden doesn't block the press.
        if (panel && panel->gameObject().activeSelf()) return;
    }
    // The level is set before GameStart is raised, so whatever reacts to that state already finds
    // the chosen number.
    DataManager::Instance()->setCurrentLevel(Number);
    if (engine::Ref<GameEvent> events = GameEvent::Instance())
        events->setGameStatus(GameState::GameStart);
    if (engine::Ref<SoundManager> sound = SoundManager::Instance())
        sound->PlayUISound(PrefabPath::AUDIO_CLIP_BTN);
}

void GameManager::GoOnFailed() {
    MapManager& level = *MapManager::Instance();
    // Added to what is left, not set: 0 moves become 5, 2 become 7. This comes before the state
    // change so that its listeners see the new amount.
    level.setLimitAmount(level.LimitAmount() + kMovesForAdvert);
    if (engine::Ref<GameEvent> events = GameEvent::Instance())
        events->setGameStatus(GameState::WaitAfterClose);
}

}  // namespace game
