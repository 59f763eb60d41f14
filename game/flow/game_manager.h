#pragma once

#include <memory>
#include <string>

#include "engine/api.h"
#include "game/flow/base_scene.h"
#include "game/flow/game_state.h"
#include "game/foundation/rezo_instance_example.h"

namespace game {

/// Keeps the scene object of the scene being shown across scene loads, makes every scene
/// change, turns game states into panels and continues a level after an advert. A persistent
/// object of the start scene.
class GameManager : public RezoInstanceExample<GameManager> {
public:
    /// Opens the player data store before anything reads it. Does not make this object the
    /// instance: `Instance()` finds it on first use.
    void Awake() override;
    /// Enters the start scene, then hears the game state and refreshes the panels on every
    /// change of the player data.
    void Start() override;
    void OnDestroy() override;

    /// Exits the current scene at once, then loads `sceneName` behind the cover and enters it
    /// when it is there. A name with no scene class is logged and changes nothing. The level
    /// map leads to the title screen (the scene this manager started in) while the content
    /// has no map scene.
    void ChangeScene(const std::string& sceneName);
    /// Shows the panel that belongs to the new state.
    void OnStatusChanged(GameState status);
    /// Hears and stops hearing the level buttons of the map. The map's component comes with
    /// the level map; until then there is nothing to hear.
    void RegesiterLevelMapEvent();
    void RemoveLevelMapEvent();
    /// A level button of the map was pressed: opens the level-start panel for level `Number`
    /// unless the press is over the interface or a blocking panel shows.
    void OnLevelClicked(int Number);
    /// The reward of the advert offered when moves ran out: 5 more moves, then play resumes.
    void GoOnFailed();
    /// Stops hearing the game state and the player data.
    void removeGameEvent();

    /// The scene object of a scene name; none for a name with no scene class.
    static std::unique_ptr<BaseScene> CreateScene(const std::string& sceneName);

    /// The scene being shown, or being loaded once a change has begun.
    std::unique_ptr<BaseScene> currentScene;
    /// The scene this manager started in, the title screen; set when it starts.
    std::string startScene;

    /// Moves the advert's continue gives.
    static constexpr float kMovesForAdvert = 5;

private:
    // Loads `sceneName` for the scene object `next`, the current one exited first.
    void Change(const std::string& sceneName, std::unique_ptr<BaseScene> next);

    engine::Subscription status;
    engine::Subscription refresh;
};

}  // namespace game
