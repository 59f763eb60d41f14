/*
 * Feeds injected keys to DialogKeys and checks Return, Escape and F11 by their effects: recorded
 * clicks, active panels, the time scale and the full-screen flag. Panels are either bare ones from
 * MakePanel, whose button writes to `clicks`, or shipped ones loaded by path through the panel
 * manager; both end up in the manager's pool, where the keys find them. The order in which panels
 * are shown decides which one answers. Escape can open the pause only if PoolThePause has put it
 * in the pool first. Table tests that build bare panels empty the pool for each case, so earlier
 * panels can't answer in place of the new one.
 */
#include "game/ui/dialog_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/foundation/prefab_path.h"
#include "tests/game/ui/shipped_panels_fixture.h"

namespace game {
namespace {

// Neither path needs a template on disk, because MakePanel builds the object itself and pools it
// under the path.
constexpr const char* kFirst = "Prefabs/UI/KeysPlain";
constexpr const char* kSecond = "Prefabs/UI/KeysOther";

class DialogKeysTest : public testing::ShippedPanelTest {
protected:
    // Starts in GamePlaying, a state in which Escape may pause, so a test that expects no pause
    // has to supply the reason itself.
    DialogKeysTest() {
        events = engine::CreateGameObject("GameEvent")->AddComponent<GameEvent>();
        events->setGameStatus(GameState::GamePlaying);
        engine::CreateGameObject("DialogKeys")->AddComponent<DialogKeys>();
    }

    // One frame with the key down and one with it up, so each call is a separate press. Checks
    // made after it see the result of both frames.
    void Press(engine::KeyCode key) {
        engine::Input::InjectKey(key, true);
        engine.Step(1.0f / 60);
        engine::Input::InjectKey(key, false);
        engine.Step(1.0f / 60);
    }
    /// A pooled panel under the canvas with one button "btn" that counts its clicks; shown.
    BaseUI& MakePanel(const char* path, const std::string& defaultButton,
                      const std::string& cancelButton = "") {
        engine::GameObject* root = engine::CreateGameObject(path, &canvas->transform());
        root->AddComponent<engine::RectTransform>();
        auto* panel = root->AddComponent<BaseUI>();
        panel->defaultButton = defaultButton;
        panel->cancelButton = cancelButton;
        engine::GameObject* btn = engine::CreateGameObject("btn", &root->transform());
        btn->AddComponent<engine::RectTransform>();
        btn->AddComponent<engine::Image>();
        // The listener keeps the `path` pointer and not a copy of the text, so callers must pass a
        // string that outlives the panel, such as the constants above.
        btn->AddComponent<engine::Button>()->onClick.AddListener(
            [this, path] { clicks += std::string(path) + ";"; });
        // Goes into the pool directly, without a template being loaded. From here on ShownPanel,
        // HideUIPanel and GetBaseUI find the panel by this path.
        Panels().uipanelPool.emplace_back(path, engine::Ref<BaseUI>(panel));
        panel->Show();
        return *panel;
    }
    // False both for a path that isn't pooled and for a pooled panel that is hidden.
    static bool Shown(const char* path) {
        engine::Ref<BaseUI> panel = Panels().GetBaseUI(path);
        return panel && panel->gameObject().activeSelf();
    }
    // Leaves the pause loaded but hidden, which is how a level has it before Escape is pressed.
    // The result is void because ASSERT_TRUE returns from the function it stands in.
    void PoolThePause() {
        Panels().addUIPanelInCuretnSceneAndInit(PrefabPath::UIPANEL_PAUSE);
        ASSERT_TRUE(Panels().GetBaseUI(PrefabPath::UIPANEL_PAUSE));
        Panels().HideUIPanel(PrefabPath::UIPANEL_PAUSE);
    }

    GameEvent* events = nullptr;
    // Each click appends the panel's path and a semicolon, so a double click or a click on two
    // panels shows up as an extra entry.
    std::string clicks;
};

TEST_F(DialogKeysTest, ReturnClicksTheTopPanelsDefaultButtonAndOnlyAButtonThatTakesClicks) {
    struct Case {
        const char* what;
        std::string defaultButton;
        bool interactable;
        std::string clicked;
        int warnings;
    };
    // An empty name means no default button and passes quietly, while a name that matches no child
    // is logged once as a warning. In that last case the panel still has its "btn", which must not
    // be clicked as a substitute.
    for (const Case& c :
         {Case{"named", "btn", true, std::string(kFirst) + ";", 0},
          Case{"none named", "", true, "", 0}, Case{"not interactable", "btn", false, "", 0},
          Case{"no such child", "btn_gone", true, "", 1}}) {
        SCOPED_TRACE(c.what);
        Panels().uipanelPool.clear();
        clicks.clear();
        logs.Clear();
        BaseUI& panel = MakePanel(kFirst, c.defaultButton);
        panel.transform().Find("btn")->GetComponent<engine::Button>()->interactable =
            c.interactable;
        Press(engine::KeyCode::Return);
        EXPECT_EQ(clicks, c.clicked);
        EXPECT_TRUE(Shown(kFirst));
        EXPECT_EQ(Count(engine::LogLevel::Warning, "has no button 'btn_gone'"), c.warnings);
        engine::Destroy(panel.gameObject());
    }
}

TEST_F(DialogKeysTest, ReturnOnAShippedDialogClicksLikeATouchWithItsSoundAndTheRefresh) {
    SoundManager& sound = MakeSoundPlayer();
    PoolThePause();
    // A hidden pooled panel that notes every refresh of the interface.
    engine::GameObject* watcher = engine::CreateGameObject("Watcher", &canvas->transform());
    watcher->AddComponent<engine::RectTransform>();
    auto* watching = watcher->AddComponent<testing::TestPanel>();
    Panels().uipanelPool.emplace_back("Watcher", engine::Ref<BaseUI>(watching));
    // Hidden, so it can't be the top panel and take the key, yet still pooled, so a refresh of the
    // interface reaches it.
    watching->Hide();
    Panels().ShownPanel(PrefabPath::UIPANEL_PAUSE);
    // Cleared after the pause is shown, so the trace holds only what the key press causes. The
    // expected list then proves exactly one refresh.
    testing::Trace().clear();

    Press(engine::KeyCode::Return);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_PAUSE));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(HeardOnUI(sound), "button");
    EXPECT_EQ(testing::Trace(), std::vector<std::string>{"Watcher UpDate"});
}

TEST_F(DialogKeysTest, ReturnGoesToThePanelShownLastAndPassesOverHiddenOnes) {
    MakePanel(kFirst, "btn");
    BaseUI& other = MakePanel(kSecond, "btn");
    Press(engine::KeyCode::Return);
    EXPECT_EQ(clicks, std::string(kSecond) + ";");

    // The first one shown again comes on top.
    clicks.clear();
    // Pool order stays kFirst, kSecond; only the later showing moves kFirst to the top.
    Panels().ShownPanel(kFirst);
    Press(engine::KeyCode::Return);
    EXPECT_EQ(clicks, std::string(kFirst) + ";");

    clicks.clear();
    Panels().HideUIPanel(kFirst);
    Press(engine::KeyCode::Return);
    EXPECT_EQ(clicks, std::string(kSecond) + ";");

    clicks.clear();
    // With both panels hidden there is no top panel, so Return has nothing to click and TopPanel
    // gives null.
    other.Hide();
    Press(engine::KeyCode::Return);
    EXPECT_EQ(clicks, "");
    EXPECT_FALSE(DialogKeys::TopPanel());
}

TEST_F(DialogKeysTest, EscapePausesOnlyWhilePlayIsOnAndNoDialogShows) {
    struct Case {
        const char* what;
        GameState state;
        const char* alsoShown;
        bool pauses;
    };
    // Two things must hold: the state is GamePlaying or BlockedGame, and no panel other than the
    // HUD or a caption shows. The row with kSecond has a fitting state and fails on the panel; the
    // last three have no extra panel and fail on the state.
    for (const Case& c :
         {Case{"aiming", GameState::GamePlaying, nullptr, true},
          Case{"a shot under way", GameState::BlockedGame, nullptr, true},
          Case{"under the HUD", GameState::GamePlaying, PrefabPath::UIPANEL_GAME, true},
          Case{"under a caption", GameState::BlockedGame, PrefabPath::UIPANEL_TIPS, true},
          Case{"another dialog", GameState::GamePlaying, kSecond, false},
          Case{"the banner", GameState::GamePlayBanner, nullptr, false},
          Case{"the win", GameState::GameWinProccess, nullptr, false},
          Case{"out of moves", GameState::OutOfMoves, nullptr, false}}) {
        SCOPED_TRACE(c.what);
        Panels().uipanelPool.clear();
        PoolThePause();
        // A bare panel pooled under the HUD's or caption's path stands in for the shipped one, so
        // the exemption can't depend on the panel's class or contents. It names no buttons, so
        // Escape has nothing to click on it.
        BaseUI* extra = c.alsoShown ? &MakePanel(c.alsoShown, "") : nullptr;
        events->setGameStatus(c.state);
        Press(engine::KeyCode::Escape);
        EXPECT_EQ(Shown(PrefabPath::UIPANEL_PAUSE), c.pauses);
        EXPECT_EQ(engine::Time::timeScale(), c.pauses ? 0 : 1);
        EXPECT_EQ(events->GameStatus(), c.state) << "the pause leaves the state alone";
        // The pause is put away before the next case, since rows that expect no pause also expect
        // a time scale of 1.
        Panels().HideUIPanel(PrefabPath::UIPANEL_PAUSE);
        if (extra) engine::Destroy(extra->gameObject());
    }
}

TEST_F(DialogKeysTest, EscapeClicksTheTopPanelsCancelButtonInsteadOfPausing) {
    struct Case {
        const char* what;
        std::string cancelButton;
        std::string clicked;
    };
    // The panel underneath names a cancel button in both cases. When the top one names none,
    // Escape must neither fall through to the lower panel nor open the pause, so `clicks` stays
    // empty.
    for (const Case& c : {Case{"named", "btn", std::string(kSecond) + ";"},
                          Case{"none named: a dialog Escape leaves alone", "", ""}}) {
        SCOPED_TRACE(c.what);
        Panels().uipanelPool.clear();
        clicks.clear();
        PoolThePause();
        MakePanel(kFirst, "", "btn");
        BaseUI& top = MakePanel(kSecond, "", c.cancelButton);
        Press(engine::KeyCode::Escape);
        EXPECT_EQ(clicks, c.clicked) << "only the top panel answers";
        EXPECT_FALSE(Shown(PrefabPath::UIPANEL_PAUSE)) << "a dialog shows: no pause";
        EXPECT_EQ(engine::Time::timeScale(), 1);
        engine::Destroy(top.gameObject());
        engine::Destroy(Panels().GetBaseUI(kFirst)->gameObject());
        // Lets a frame pass after the two Destroy calls before the next case builds panels under
        // the same paths.
        engine.Step(1.0f / 60);
    }
}

TEST_F(DialogKeysTest, EscapeClosesTheShippedSettingsShopsAndLevelStart) {
    DataManager::Instance()->Init();
    for (const char* path :
         {PrefabPath::UIPANEL_SETTING, PrefabPath::UIPANEL_GEMSHOP, PrefabPath::UIPANEL_LIFESHOP,
          PrefabPath::UIPANEL_BOOSTSHOP, PrefabPath::UIPANEL_MENUPLAY}) {
        SCOPED_TRACE(path);
        Panels().addUIPanelInCuretnSceneAndInit(path);
        ASSERT_TRUE(Panels().GetBaseUI(path));
        Panels().ShownPanel(path);
        engine.Run(30);  // the opening plays out
        ASSERT_TRUE(Shown(path));
        Press(engine::KeyCode::Escape);
        // Waits over several frames because a panel may take time to close; a result below zero
        // would mean it never did.
        EXPECT_GE(StepUntil([path] { return !Shown(path); }), 0) << "closed as by its button";
    }
}

TEST_F(DialogKeysTest, EscapeOutsideALevelDoesNothing) {
    // No pause pooled: the menu or the map.
    MakePanel(kFirst, "btn");
    Press(engine::KeyCode::Escape);
    EXPECT_FALSE(Panels().GetBaseUI(PrefabPath::UIPANEL_PAUSE));
    EXPECT_EQ(clicks, "");
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(DialogKeysTest, EscapeOnAPauseBelowAnotherPanelLeavesBothAlone) {
    PoolThePause();
    Panels().ShownPanel(PrefabPath::UIPANEL_PAUSE);
    // Only a default button is named here, and Escape doesn't use that one. The pause below must
    // not be closed either, as it isn't the top panel.
    MakePanel(kSecond, "btn");
    Press(engine::KeyCode::Escape);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_PAUSE));
    EXPECT_TRUE(Shown(kSecond));
    EXPECT_EQ(clicks, "");
}

TEST_F(DialogKeysTest, F11SwitchesTheFullScreenOnAndOffWhereverItIsPressed) {
    // The flag is checked both on Application and on the render backend, so a switch that changed
    // one without the other would fail.
    auto& backend = engine.GetSystem<engine::RenderSystem>()->backend();
    ASSERT_FALSE(engine::Application::fullscreen());
    Press(engine::KeyCode::F11);
    EXPECT_TRUE(engine::Application::fullscreen());
    EXPECT_TRUE(backend.fullscreen()) << "the headless target keeps the wish";
    // Over a dialog too, and the dialog is not answered.
    MakePanel(kFirst, "btn");
    Press(engine::KeyCode::F11);
    EXPECT_FALSE(engine::Application::fullscreen());
    EXPECT_FALSE(backend.fullscreen());
    EXPECT_EQ(clicks, "");
    EXPECT_TRUE(Shown(kFirst));
}

}  // namespace
}  // namespace game
