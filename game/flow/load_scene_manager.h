#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/api.h"
#include "game/foundation/rezo_instance_example.h"
#include "game/ui/loading_panel.h"

namespace game {

/// Loads scenes behind the loading cover, its child. A persistent object of the start scene:
/// the load runs as a sequence on this object, so it must outlive the scene it replaces.
///
/// A scene that cannot be loaded is logged and the cover opens again on the scene that was
/// showing; only `ended` hears of it.
class LoadSceneManager : public RezoInstanceExample<LoadSceneManager> {
public:
    using SceneAction = std::function<void(const std::string&)>;
    using EndAction = std::function<void(bool arrived)>;

    /// Finds the cover among the children and initialises it, which hides it.
    void Start() override;

    /// The game's scene change: the cover's "close", 2 s, the load, `action` with the scene
    /// name, 1 s, the cover's "open", then the cover hides.
    void LoadScene(const std::string& sceneName, SceneAction action);
    /// As the one above; `ended` runs once the cover has gone, told whether the scene arrived.
    void LoadScene(const std::string& sceneName, SceneAction action, EndAction ended);
    /// The cover without its animations: shown, 2 s, the load, 1 s, hidden.
    void LoadScene(const std::string& sceneName);
    /// As the one above, with `action_1` just before the load begins and `action_2` with the
    /// scene name 1 s after it has completed.
    void LoadScene(const std::string& sceneName, SceneAction action_2,
                   std::function<void()> action_1);

    /// True while the cover is up: a scene change is under way.
    bool Covering() const;

    /// The cover; none when the loader has no `LoadingPanel` child.
    engine::Ref<LoadingPanel> baseUI;

    static constexpr double kWaitBeforeLoad = 2;
    static constexpr double kWaitAfterLoad = 1;

private:
    // The common skeleton; `animated` plays the cover's "close" and "open" around it.
    engine::Coroutine Load(std::string sceneName, SceneAction before, SceneAction after,
                           EndAction ended, bool animated);
    // Plays the cover's state and runs `then` when it has played through; without a cover that
    // can play it, `then` runs at once so that no change is ever stuck behind it.
    void PlayCover(const std::string& state, std::function<void()> then);
    void ShowCover();
    void HideCover();
    bool CoverAnimates() const;
};

}  // namespace game
