#pragma once

#include <deque>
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
    /// Enters the scene it starts in (the map's scene object when started on the map, else the
    /// title screen's), then hears the game state and refreshes the panels on every
    /// change of the player data.
    void Start() override;
    void OnDestroy() override;

    /// Loads `sceneName` behind the cover; once it is there the outgoing scene exits and the
    /// new one is entered. A scene that fails to load leaves the game in the scene it was in.
    /// A change asked for while one is under way follows once that one has ended, in the
    /// order asked. A name with no scene class is logged and changes nothing. The level map
    /// leads to the title screen (the scene this manager started in) while the content has no
    /// map scene.
    void ChangeScene(const std::string& sceneName);
    /// True from the start of a change until its cover has gone.
    bool Changing() const { return changing; }
    /// Shows the panel that belongs to the new state.
    void OnStatusChanged(GameState status);
    /// Hears and stops hearing the level buttons of the map (the level map's level-reached
    /// event).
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
    /// During a change, the scene still shown until the new one has arrived.
    std::unique_ptr<BaseScene> outgoingScene;
    /// The scene this manager started in, the title screen (or the map, when started there);
    /// set when it starts.
    std::string startScene;

    /// Moves the advert's continue gives.
    static constexpr float kMovesForAdvert = 5;

private:
    // Loads `sceneName` for the scene object `next`, the current one exited first.
    void Change(const std::string& sceneName, std::unique_ptr<BaseScene> next);
    // The new scene is there: the outgoing one exits, the new one enters.
    void Arrive();
    // The cover has gone: a failed load gives the outgoing scene back, a waiting change begins.
    void End(bool arrived);

    bool changing = false;
    // Changes asked for while one was under way, in the order asked.
    std::deque<std::string> waiting;

    engine::Subscription status;
    engine::Subscription refresh;
    engine::Subscription levelReached;
};

}  // namespace game
