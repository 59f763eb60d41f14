#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/api.h"
#include "game/foundation/sound_manager.h"
#include "game/ui/base_ui.h"
#include "game/ui/ui_panel_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/support/tap_element.h"

namespace game::testing {

/// What the test panels did, in order, across every panel of a test.
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

/// Appended to each refresh line: lets a test see what was true when the refresh ran.
inline std::function<std::string()>& RefreshProbe() {
    static std::function<std::string()> probe;
    return probe;
}

/// A panel that writes its Init, refresh and item shows to the trace.
class TestPanel : public BaseUI {
public:
    using BaseUI::Show;

    void Init() override {
        BaseUI::Init();
        Trace().push_back(name() + " Init");
    }
    void UpDate() override {
        Trace().push_back(name() + " UpDate" + (RefreshProbe() ? " " + RefreshProbe()() : ""));
    }
    void Show(std::string showItemName) override {
        BaseUI::Show(showItemName);
        Trace().push_back(name() + " Show " + showItemName);
    }
};

/// A headless engine on a phone-shaped screen with the panel test content and a "Canvas".
class PanelTest : public GameFixture {
protected:
    static constexpr const char* kTest = "Prefabs/UI/UIPanelTest";
    static constexpr const char* kOther = "Prefabs/UI/UIPanelOther";
    static constexpr const char* kWarning = "Prefabs/UI/UIPanelWarning";
    static constexpr const char* kAnimated = "Prefabs/UI/UIPanelAnimated";
    static constexpr const char* kPlain = "Prefabs/UI/UIPanelPlain";
    static constexpr const char* kNoScript = "Prefabs/UI/UIPanelNoScript";

    explicit PanelTest(bool withCanvas = true) {
        engine::Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/game/ui");
        engine::Screen::SetSize(1080, 1920);
        engine::ComponentTypes::Add<TestPanel>("TestPanel").Base<BaseUI>();
        Trace().clear();
        RefreshProbe() = nullptr;
        if (withCanvas) {
            canvas = engine::CreateGameObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
    }
    ~PanelTest() override {
        RefreshProbe() = nullptr;
        engine::Screen::SetSize(540, 960);
    }

    static UIPanelManager& Panels() { return *UIPanelManager::Instance(); }

    /// The panel's child at `path`.
    static engine::GameObject& Child(BaseUI& panel, const std::string& path) {
        engine::Transform* t = panel.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }

    /// A touch pressed and released on the centre of that object, a frame each.
    void Tap(engine::GameObject& target) {
        engine.Step(1.0f / 60);  // lays the canvas out
        testing_support::TapElement(engine, target);
    }

    /// A started sound player; its second channel is the interface one.
    SoundManager& MakeSoundPlayer() {
        auto* player = engine::CreateGameObject("SoundPlayer")->AddComponent<SoundManager>();
        engine.Step(1.0f / 60);
        return *player;
    }
    /// The clip the interface channel is heard playing, "" when silent.
    static std::string HeardOnUI(const SoundManager& player) {
        auto channels = player.gameObject().GetComponents<engine::AudioSource>();
        if (channels.size() < 2) return "no channels";
        engine::AudioSource* ui = channels[1];
        return ui->isPlaying() && ui->clip() ? ui->clip()->name : "";
    }

    engine::GameObject* canvas = nullptr;
};

}  // namespace game::testing
