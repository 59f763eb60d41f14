#pragma once

#include <functional>
#include <string>

#include "engine/api.h"
#include "game/flow/game_event.h"
#include "game/flow/game_manager.h"
#include "game/flow/load_scene_manager.h"
#include "game/shooting/power_manager.h"
#include "game/ui/base_ui.h"
#include "game/ui/ui_panel_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/support/step_until.h"

namespace game::testing {

/// A panel that counts its refreshes.
class FlowPanel : public BaseUI {
public:
    void UpDate() override { ++refreshes; }
    int refreshes = 0;
};

/// A headless engine in a start scene that holds the persistent objects (game manager, scene
/// loader with its cover, game state), started; `root` is the content folder under
/// tests/content/game, or the shipped content when empty.
class FlowTest : public GameFixture {
protected:
    explicit FlowTest(const std::string& root = "flow", const std::string& start = "Start") {
        engine::Resources::SetRoot(root.empty()
                                       ? std::string(ZOOPOP_CONTENT_DIR)
                                       : std::string(ZOOPOP_TEST_CONTENT_DIR "/game/") + root);
        engine::ComponentTypes::Add<FlowPanel>("FlowPanel").Base<BaseUI>();
        loaded = engine::SceneManager::LoadScene(start);
        engine.Step(0);  // the start scene's objects start
        if (auto events = GameEvent::Instance()) events->setGameStatus(GameState::Loading);
    }
    static UIPanelManager& Panels() { return *UIPanelManager::Instance(); }
    static engine::Ref<GameManager> Manager() { return GameManager::Instance(); }
    static engine::Ref<LoadingPanel> Cover() {
        auto loader = LoadSceneManager::Instance();
        return loader ? loader->baseUI : nullptr;
    }
    /// How often the pooled panel at `path` was refreshed; -1 when it is not pooled.
    static int Refreshes(const char* path) {
        auto* panel = dynamic_cast<FlowPanel*>(Panels().GetBaseUI(path).get());
        return panel ? panel->refreshes : -1;
    }
    static bool Covered() { return Cover() && Cover()->gameObject().activeSelf(); }
    static bool Shown(const char* path) {
        auto panel = Panels().GetBaseUI(path);
        return panel && panel->gameObject().activeSelf();
    }

    /// Steps frames of 1/60 s until `done` holds; the seconds it took, or -1 after `limit`.
    double StepUntil(const std::function<bool()>& done, double limit = 10) {
        return testing_support::StepUntil(engine, done, limit);
    }

    bool loaded = false;
};

}  // namespace game::testing
