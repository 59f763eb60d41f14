/*
 * Drives whole scene changes in a headless engine and checks what is on screen, in the panel pool
 * and in the log at each stage. A change closes the cover, waits, loads the scene, lets the old
 * scene exit and the new one enter, waits again and opens the cover; StepUntil measures the time
 * between those points. GameManager decides which change runs and queues later ones, while
 * LoadSceneManager does the timed load and GameEvent turns states into panels. These persistent
 * objects outlive a scene, so state left in them must be reset when the game scene is entered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/flow/data_manager.h"
#include "game/flow/game_scene.h"
#include "game/flow/menu_sccene.h"
#include "game/foundation/prefab_path.h"
#include "game/levels/map_manager.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

using engine::LogLevel;

// Short names for the two panels that tell the scenes apart: the menu panel in the pool means the
// start scene has been entered, the game panel means the game scene has.
constexpr const char* kMenu = PrefabPath::UIPANEL_MENU;
constexpr const char* kGame = PrefabPath::UIPANEL_GAME;
// The cover's "close" and "open" last 0.4 s each in the test content.
constexpr double kCoverAnimation = 0.4;
// A frame and a physics step of slack on every timing.
constexpr double kSlack = 0.06;

class SceneChangeTest : public testing::FlowTest {};

// Builds the log line expected for a missing panel template. It has to match the logged wording,
// since the tests count lines by this text.
std::string Skipped(const char* path) {
    return std::string("no panel template at ") + path + "; the panel is skipped";
}

TEST_F(SceneChangeTest, TheStartSceneIsEnteredAndTheCoverHidden) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(Manager());
    // Being in the pool and being shown are separate facts: GetBaseUI finds a hidden panel too, so
    // both are checked.
    EXPECT_TRUE(Panels().GetBaseUI(kMenu));
    EXPECT_TRUE(Shown(kMenu));  // left as its template shows it
    ASSERT_TRUE(Cover());
    EXPECT_FALSE(Covered());
}

TEST_F(SceneChangeTest, TheOldSceneExitsOnceTheNewOneHasLoadedAndIsEnteredBehindTheCover) {
    engine::Ref<BaseUI> menu = Panels().GetBaseUI(kMenu);
    GameManager* manager = Manager().get();
    // No frame is stepped before the checks below, so they describe the state right after the
    // request. The cover already counts as up, although its closing animation has yet to run.
    manager->ChangeScene(PrefabPath::SCENE_GAME);

    // Until the new scene is known to have loaded, the old one keeps its panels.
    EXPECT_TRUE(manager->Changing());
    // currentScene is switched to the new scene at once, while the old one waits in outgoingScene.
    // Code that reads currentScene during a change therefore sees the scene being loaded, not the
    // one still on screen.
    EXPECT_TRUE(dynamic_cast<GameScene*>(manager->currentScene.get()));
    EXPECT_TRUE(dynamic_cast<MenuSccene*>(manager->outgoingScene.get()));
    ASSERT_TRUE(menu);
    EXPECT_EQ(Panels().GetBaseUI(kMenu), menu);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    EXPECT_TRUE(Covered());
    EXPECT_TRUE(engine::FindByName("StartMarker"));

    // The scene's entry puts the game panel in the pool, so its first appearance marks the moment
    // of entry. That comes after the closing animation and the wait before the load.
    const double entered = StepUntil([] { return static_cast<bool>(Panels().GetBaseUI(kGame)); });
    EXPECT_NEAR(entered, kCoverAnimation + LoadSceneManager::kWaitBeforeLoad, kSlack);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "GameScene");
    EXPECT_TRUE(engine::FindByName("GameMarker"));
    EXPECT_FALSE(engine::FindByName("StartMarker"));
    EXPECT_FALSE(Panels().GetBaseUI(kMenu));  // the old scene has exited
    EXPECT_FALSE(manager->outgoingScene);
    EXPECT_TRUE(Covered());

    // This time counts from the entry just seen, not from ChangeScene, so only the wait after the
    // load and the opening animation remain.
    const double opened = StepUntil([] { return !Covered(); });
    EXPECT_NEAR(opened, LoadSceneManager::kWaitAfterLoad + kCoverAnimation, kSlack);
    EXPECT_TRUE(Shown(kGame));
    EXPECT_FALSE(manager->Changing());
    // The persistent objects came along.
    EXPECT_EQ(Manager().get(), manager);
    EXPECT_TRUE(GameEvent::Instance());
}

TEST_F(SceneChangeTest, ASceneThatFailsToLoadLeavesTheGameInTheSceneItWasIn) {
    // The same content, but its game scene cannot be read.
    testing_support::TempFolder broken;
    // An output stream does not create folders, so the folder has to exist before the scene file
    // is written.
    std::filesystem::create_directories(broken / "Scenes");
    // The text stops inside the array, so the file exists but is not valid JSON. The temporary
    // stream closes at the end of the statement, so the file is complete before the load reads it.
    std::ofstream(broken / "Scenes" / "GameScene.scene.json") << "{ \"objects\": [";
    engine::Resources::SetRoot(broken.path());
    // Kept to compare with the panel found later: the same object must still be in the pool, not a
    // new one built from the template.
    engine::Ref<BaseUI> menu = Panels().GetBaseUI(kMenu);
    GameManager& manager = *Manager();

    manager.ChangeScene(PrefabPath::SCENE_GAME);
    // A failed load must end the change as well; if Changing() stayed true, later changes would
    // wait forever.
    ASSERT_GT(StepUntil([&manager] { return !manager.Changing(); }), 0);
    EXPECT_FALSE(Covered());
    EXPECT_EQ(Count(LogLevel::Error, "the scene 'GameScene' could not be loaded"), 1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Start");
    EXPECT_TRUE(engine::FindByName("StartMarker"));
    // currentScene was moved to the game scene when the change began, so the failure has to put
    // the menu scene back and empty outgoingScene.
    EXPECT_TRUE(dynamic_cast<MenuSccene*>(manager.currentScene.get()));
    EXPECT_FALSE(manager.outgoingScene);
    // Its panels are still there and still answer.
    EXPECT_EQ(Panels().GetBaseUI(kMenu), menu);
    EXPECT_TRUE(Shown(kMenu));
    // Counting from the present value makes this independent of refreshes during the failed
    // change. Exactly one more shows that the panel still listens, and that it was not registered
    // twice.
    const int before = Refreshes(kMenu);
    DataManager::Instance()->setScore(5);
    EXPECT_EQ(Refreshes(kMenu), before + 1);

    // The game goes on: once the scene can be read, the same change works.
    engine::Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/game/flow");
    // Restores the readable content; the broken folder holds nothing but the cut-off game scene.
    manager.ChangeScene(PrefabPath::SCENE_GAME);
    EXPECT_GT(StepUntil([] { return Shown(kGame) && !Covered(); }), 0);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "GameScene");
    EXPECT_FALSE(Panels().GetBaseUI(kMenu));
}

TEST_F(SceneChangeTest, TwoChangesAskedForAtOnceRunOneAfterTheOther) {
    GameManager& manager = *Manager();
    // The map leads to the title screen in this content.
    manager.ChangeScene(PrefabPath::SCENE_GAME);
    // Asked for in the same frame, so the first change is still closing its cover. The request is
    // put in line and logged at once instead of replacing the change under way.
    manager.ChangeScene(PrefabPath::SCENE_MAP);
    EXPECT_EQ(Count(LogLevel::Info, "'MapScene' follows once it has ended"), 1);

    // Every scene that became active, and whether the cover was up and a change under way then.
    std::vector<std::string> scenes;
    std::string last = engine::SceneManager::activeSceneName();
    // Becomes false for good if the cover is down at any switch, so one bad switch cannot be
    // hidden by a later good one.
    bool coveredOnEverySwitch = true;
    int menusEntered = 0;
    engine::Ref<BaseUI> menu = Panels().GetBaseUI(kMenu);
    // The condition doubles as a probe: while waiting for the end it also notes scene switches and
    // new menu panels, which could no longer be seen afterwards.
    const double done = StepUntil([&] {
        const std::string& now = engine::SceneManager::activeSceneName();
        if (now != last) {
            scenes.push_back(now);
            coveredOnEverySwitch = coveredOnEverySwitch && Covered();
            last = now;
        }
        engine::Ref<BaseUI> shown = Panels().GetBaseUI(kMenu);
        // Counts a menu panel only if it exists and is not the one seen last. The panel present at
        // the start is therefore not counted, and a new one counts once however many frames it
        // stays.
        if (shown && shown != menu) ++menusEntered, menu = shown;
        return !manager.Changing();
    });
    // One change costs two cover animations, 0.8 s together, plus both waits; the total below is
    // twice that. The slack is four times the usual, 0.24 s, because the deviations of several
    // stages add up.
    ASSERT_GT(done, 0);
    // The second began only after the first had arrived and its cover had gone: two full
    // changes, one after the other.
    EXPECT_NEAR(done,
                2 * (2 * kCoverAnimation + LoadSceneManager::kWaitBeforeLoad +
                     LoadSceneManager::kWaitAfterLoad),
                4 * kSlack);
    // The second entry is "Start" and not "MapScene", because the map request ends at the title
    // screen.
    EXPECT_EQ(scenes, (std::vector<std::string>{"GameScene", "Start"}));
    EXPECT_TRUE(coveredOnEverySwitch);
    EXPECT_EQ(menusEntered, 1);
    EXPECT_TRUE(dynamic_cast<MenuSccene*>(manager.currentScene.get()));
    EXPECT_TRUE(Shown(kMenu));
    EXPECT_FALSE(Panels().GetBaseUI(kGame));
    EXPECT_FALSE(Covered());
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(Count(LogLevel::Error, "LoadSceneManager"), 0);
    EXPECT_EQ(Count(LogLevel::Error, "GameManager"), 0);
}

TEST_F(SceneChangeTest, AWaitingChangeWithoutASceneClassIsLoggedAndTheNextOneStillRuns) {
    GameManager& manager = *Manager();
    manager.ChangeScene(PrefabPath::SCENE_GAME);
    // Unlike a bad name given while nothing is running, this one waits in line first. It must be
    // dropped when its turn comes, or the map change behind it would never start.
    manager.ChangeScene("Nowhere");
    manager.ChangeScene(PrefabPath::SCENE_MAP);
    ASSERT_GT(StepUntil([&manager] { return !manager.Changing() && !Covered(); }, 20), 0);
    EXPECT_EQ(Count(LogLevel::Error, "no scene class for 'Nowhere'"), 1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Start");
    EXPECT_TRUE(Shown(kMenu));
}

// The name is checked before anything moves: an unknown one must not close the cover or make the
// current scene exit.
TEST_F(SceneChangeTest, ANameWithoutASceneClassChangesNothing) {
    // "MenuSccene" is the name of a scene's class, not of a scene, so it shows that the lookup
    // goes by scene name.
    for (const std::string name : {"Nowhere", "MenuSccene", ""}) {
        SCOPED_TRACE(name);
        // Cleared on each round so that the count of one belongs to the present name.
        logs.Clear();
        Manager()->ChangeScene(name);
        EXPECT_EQ(Count(LogLevel::Error, "no scene class for '" + name + "'"), 1);
        EXPECT_FALSE(Covered());
        // Four seconds give a change that was wrongly started time to switch the scene before the
        // checks.
        engine.RunFor(4);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Start");
        EXPECT_TRUE(Panels().GetBaseUI(kMenu));  // the menu was not exited
        EXPECT_FALSE(Covered());
    }
}

TEST_F(SceneChangeTest, ASceneThatCannotBeLoadedIsLoggedAndTheCoverOpensAgain) {
    bool entered = false;
    // Calls the loader directly, past GameManager's check of the name, so the failure comes from
    // the load itself. The callback runs only after a successful load.
    LoadSceneManager::Instance()->LoadScene("Nowhere",
                                            [&entered](const std::string&) { entered = true; });
    EXPECT_TRUE(Covered());
    const double opened = StepUntil([] { return !Covered(); });
    // The cover closes, the wait before the load passes and the cover opens: 0.8 s plus that wait.
    // A failed load skips the wait after loading.
    EXPECT_NEAR(opened, 2 * kCoverAnimation + LoadSceneManager::kWaitBeforeLoad, 2 * kSlack);
    EXPECT_EQ(Count(LogLevel::Error, "the scene 'Nowhere' could not be loaded"), 1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Start");
    EXPECT_TRUE(engine::FindByName("StartMarker"));
    EXPECT_FALSE(entered) << "nothing is entered that was not loaded";

    // The game goes on: the next change works.
    Manager()->ChangeScene(PrefabPath::SCENE_GAME);
    EXPECT_GT(StepUntil([] { return Shown(kGame) && !Covered(); }), 0);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "GameScene");
}

TEST_F(SceneChangeTest, WithoutAMapSceneTheMapLeadsToTheStartSceneOnce) {
    // There is no "MapScene" in the test content.
    Manager()->ChangeScene(PrefabPath::SCENE_GAME);
    ASSERT_GT(StepUntil([] { return Shown(kGame) && !Covered(); }), 0);
    GameManager* manager = Manager().get();
    // The counts below must cover only the way back; the first trip to the game scene has logged
    // lines of its own.
    logs.Clear();

    Manager()->ChangeScene(PrefabPath::SCENE_MAP);
    EXPECT_EQ(Count(LogLevel::Info, "'MapScene' leads to the title screen 'Start'"), 1);
    ASSERT_GT(StepUntil([] { return Shown(kMenu) && !Covered(); }), 0);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Start");
    EXPECT_TRUE(engine::FindByName("StartMarker"));
    // The map's entry never ran: its level-start panel was not added.
    EXPECT_FALSE(Panels().GetBaseUI(PrefabPath::UIPANEL_MENUPLAY));
    // The start scene's persistent objects were built again and went at once.
    EXPECT_EQ(Manager().get(), manager);
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<LoadSceneManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<GameEvent>().size(), 1u);
    // One line for each of the three types counted above.
    EXPECT_EQ(Count(LogLevel::Info, "is kept already; the new copy goes"), 3);
    for (const engine::LogLine& line : logs.lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;

    // And the game scene comes again from there.
    Manager()->ChangeScene(PrefabPath::SCENE_GAME);
    EXPECT_GT(StepUntil([] { return Shown(kGame) && !Covered(); }), 0);
}

TEST_F(SceneChangeTest, TheGameSceneEntryStartsAFreshLevel) {
    // Leaves traces of an earlier level in four places: score, stars, the win flag and an armed
    // power. They sit in persistent objects, so loading a scene does not clear them; the entry has
    // to.
    DataManager& data = *DataManager::Instance();
    data.setScore(480);
    data.levelStars = 2;
    GameEvent::Instance()->winStarted = true;
    PowerManager& power = *PowerManager::Instance();
    power.powerups = Powerups::FIRE;  // armed in the last level

    Manager()->ChangeScene(PrefabPath::SCENE_GAME);
    // Waits only for the entry, not for the cover to open, so the checks show that the reset is
    // done before the player sees the level.
    ASSERT_GT(StepUntil([] { return static_cast<bool>(Panels().GetBaseUI(kGame)); }), 0);

    EXPECT_EQ(data.Score(), 0);
    EXPECT_EQ(data.levelStars, 0);
    EXPECT_FALSE(GameEvent::Instance()->winStarted);
    EXPECT_EQ(power.powerups, Powerups::NONE);
    // Every pooled panel is hidden but the game panel, whatever its template showed.
    for (const char* path :
         {PrefabPath::UIPANEL_PAUSE, PrefabPath::UIPANEL_WIN, PrefabPath::UIPANEL_FAILED,
          PrefabPath::UIPANEL_FAILED_BANNER, PrefabPath::UIPANEL_PLAY_BANNER,
          PrefabPath::UIPANEL_WIN_BANNER, PrefabPath::UIPANEL_GEMSHOP}) {
        // Without this check a panel missing from the pool could pass as hidden.
        ASSERT_TRUE(Panels().GetBaseUI(path)) << path;
        EXPECT_FALSE(Shown(path)) << path;
    }
    EXPECT_TRUE(Shown(kGame));
    // The panels the test content lacks are skipped with one line each.
    for (const char* path : {PrefabPath::UIPANEL_TIPS, PrefabPath::UIPANEL_BOOST,
                             PrefabPath::UIPANEL_BOOSTSHOP, PrefabPath::UIPANEL_CONGRATULATION,
                             PrefabPath::UIPANEL_TUTORIAL, PrefabPath::UIPANEL_REWARD})
        EXPECT_EQ(Count(LogLevel::Error, Skipped(path)), 1) << path;

    // The power meter refreshes the panels.
    const int before = Refreshes(kGame);
    // One new value gives exactly one refresh: the entry has connected the meter to the panels
    // once.
    power.setPowerNumber(0.5f);
    EXPECT_EQ(Refreshes(kGame), before + 1);
}

TEST_F(SceneChangeTest, LeavingTheGameSceneClearsThePowerMeter) {
    Manager()->ChangeScene(PrefabPath::SCENE_GAME);
    ASSERT_GT(StepUntil([] { return Shown(kGame) && !Covered(); }), 0);
    PowerManager& power = *PowerManager::Instance();
    int heard = 0;
    // A listener added during the level stands for whatever the level registered; its count tells
    // when the meter drops its listeners.
    power.registerCallback([&heard] { ++heard; });

    engine::Ref<BaseUI> game = Panels().GetBaseUI(kGame);
    // The game scene is asked for from within itself, which still counts as a full change with an
    // exit and an entry.
    Manager()->ChangeScene(PrefabPath::SCENE_GAME);
    // The level stays whole until the next scene is there.
    power.setPowerNumber(0.2f);
    // The change has begun but the old scene has not exited, so the listener is still called.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Panels().GetBaseUI(kGame), game);

    // Entered again: fresh panels, and the missing ones are not logged a second time.
    ASSERT_GT(StepUntil([&game] {
                  engine::Ref<BaseUI> now = Panels().GetBaseUI(kGame);
                  return now && now != game;
              }),
              0);
    power.setPowerNumber(0.4f);
    // The second value did not reach the old listener, so leaving the scene removed it. A listener
    // that must hear the next level has to register again.
    EXPECT_EQ(heard, 1);
    ASSERT_GT(StepUntil([] { return Shown(kGame) && !Covered(); }), 0);
    EXPECT_EQ(Count(LogLevel::Error, Skipped(PrefabPath::UIPANEL_TIPS)), 1);
}

// A load without callbacks goes without the cover's closing and opening animations, so each stage
// takes just its wait, with no 0.4 s added.
TEST_F(SceneChangeTest, TheCoverWithoutAnimationsTimesThePlainLoads) {
    LoadSceneManager& loader = *LoadSceneManager::Instance();
    loader.LoadScene("Other");
    EXPECT_TRUE(Covered());
    const double switched = StepUntil([] { return engine::FindByName("OtherMarker") != nullptr; });
    EXPECT_NEAR(switched, LoadSceneManager::kWaitBeforeLoad, kSlack);
    const double hidden = StepUntil([] { return !Covered(); });
    EXPECT_NEAR(hidden, LoadSceneManager::kWaitAfterLoad, kSlack);
}

TEST_F(SceneChangeTest, ThePlainLoadWithActionsCallsThemAroundTheLoad) {
    std::vector<std::string> calls;
    // Records the active scene and the time in tenths, rounded by adding 0.5 before the cut: 2.02
    // s gives 20.7 and is noted as 20, so a frame of delay does not change the text.
    auto note = [&calls](const std::string& what) {
        calls.push_back(what + " in " + engine::SceneManager::activeSceneName() + " at " +
                        std::to_string(static_cast<int>(engine::Time::timeAsDouble() * 10 + 0.5)));
    };
    const double start = engine::Time::timeAsDouble();
    // The notes use absolute time, so the clock must still be near zero here; a later start would
    // shift both numbers.
    ASSERT_LT(start, 0.05);
    LoadSceneManager::Instance()->LoadScene(
        "Other", [&note](const std::string& scene) { note("after " + scene); },
        [&note] { note("before"); });
    // Runs a little past 3 s, where the second callback is due.
    engine.RunFor(3.3f);
    // Whole tenths of a second: before the load at 2 s, after it 1 s after it completed.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"before in Start at 20", "after Other in Other at 30"}));
    EXPECT_FALSE(Covered());
}

// The states below without a panel must leave the screen as it is; the others each bring up one
// panel.
TEST_F(SceneChangeTest, EachStateShowsItsPanel) {
    struct Case {
        GameState state;
        const char* panel;  // none: the state shows nothing
    };
    const Case cases[] = {
        {GameState::GameStart, PrefabPath::UIPANEL_MENUPLAY},
        {GameState::GameOver, PrefabPath::UIPANEL_FAILED},
        {GameState::GameFailedBanner, PrefabPath::UIPANEL_FAILED_BANNER},
        {GameState::GamePause, PrefabPath::UIPANEL_PAUSE},
        {GameState::GameWinBanner, PrefabPath::UIPANEL_WIN_BANNER},
        {GameState::GameWinMenu, PrefabPath::UIPANEL_WIN},
        {GameState::GamePlayBanner, PrefabPath::UIPANEL_PLAY_BANNER},
        {GameState::GamePlaying, nullptr},
        {GameState::OutOfMoves, nullptr},
        {GameState::Level, nullptr},
    };
    GameEvent& events = *GameEvent::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.state)));
        // Hides what the previous case showed, so a visible panel can only come from the state set
        // next.
        Panels().HideAllPanel();
        // Taken before the change, because a state without a panel must not even add a hidden one
        // to the pool.
        const size_t pooled = Panels().uipanelPool.size();
        events.setGameStatus(c.state);
        if (c.panel) {
            EXPECT_TRUE(Shown(c.panel));
        } else {
            EXPECT_EQ(Panels().uipanelPool.size(), pooled);
            for (auto& [path, panel] : Panels().uipanelPool)
                EXPECT_FALSE(panel->gameObject().activeSelf()) << path;
        }
    }
}

// The life is spent on entering the GameOver state, so 3 becomes 2. Setting the state it already
// has is no change and costs nothing; otherwise a repeated call would take another life.
TEST_F(SceneChangeTest, GivingUpSpendsOneLife) {
    DataManager& data = *DataManager::Instance();
    data.setLifes(3);
    GameEvent::Instance()->setGameStatus(GameState::GameOver);
    EXPECT_EQ(data.lifes(), 2);
    GameEvent::Instance()->setGameStatus(GameState::GameOver);  // no change, no second life
    EXPECT_EQ(data.lifes(), 2);
}

TEST_F(SceneChangeTest, TheManagerStopsListeningWhenDestroyed) {
    DataManager& data = *DataManager::Instance();
    data.setScore(10);
    EXPECT_EQ(Refreshes(kMenu), 1);  // data changes refresh the panels

    // No frame is stepped before the next change of data, so the manager's listeners must be gone
    // as soon as Destroy returns. One left behind would call into a destroyed object.
    engine::Destroy(Manager()->gameObject());
    data.setScore(20);
    EXPECT_EQ(Refreshes(kMenu), 1);
    GameEvent::Instance()->setGameStatus(GameState::GamePause);
    // The pause state normally brings up this panel. It is not even in the pool now, because the
    // manager was what reacted to the state.
    EXPECT_FALSE(Panels().GetBaseUI(PrefabPath::UIPANEL_PAUSE));
}

TEST_F(SceneChangeTest, ALevelPressOpensTheLevelStartPanelUnlessADialogIsUp) {
    DataManager& data = *DataManager::Instance();
    data.setCurrentLevel(1);
    GameManager& manager = *Manager();

    {  // a press that lands on the interface belongs to it
        engine::GameObject* blocker =
            engine::CreateGameObject("blocker", &engine::FindByName("Canvas")->transform());
        auto* rect = blocker->AddComponent<engine::RectTransform>();
        // Anchors from corner to corner with no extra size stretch the image over the whole
        // canvas, so a press at any point of it lands on the interface.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        blocker->AddComponent<engine::Image>();
        engine.Step(1.0f / 60);
        manager.OnLevelClicked(9);
        // A refused press must change nothing: the level is not stored and the panel is not built.
        EXPECT_EQ(data.currentLevel(), 1);
        EXPECT_FALSE(Panels().GetBaseUI(PrefabPath::UIPANEL_MENUPLAY));
        engine::Destroy(*blocker);
        engine.Step(1.0f / 60);
    }

    manager.OnLevelClicked(3);
    EXPECT_EQ(data.currentLevel(), 3);
    EXPECT_EQ(GameEvent::Instance()->GameStatus(), GameState::GameStart);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_MENUPLAY));

    // The level stays 3 because the panel opened by the press before is still up. Without this
    // rule a press behind the panel would change the level it offers.
    manager.OnLevelClicked(5);  // the level-start panel is up
    EXPECT_EQ(data.currentLevel(), 3);

    for (const char* blocking : {PrefabPath::UIPANEL_GEMSHOP, PrefabPath::UIPANEL_LIFESHOP}) {
        SCOPED_TRACE(blocking);
        Panels().HideAllPanel();
        // Moves the state away from GameStart, which the accepted press had set; otherwise a
        // wrongly accepted press would leave no trace in the state.
        GameEvent::Instance()->setGameStatus(GameState::Level);
        Panels().ShownPanel(blocking);
        manager.OnLevelClicked(7);
        EXPECT_EQ(data.currentLevel(), 3);
        EXPECT_EQ(GameEvent::Instance()->GameStatus(), GameState::Level);
    }

    // With the dialogs hidden, the same press on level 5 that was refused before is accepted, so
    // it was the open panel that blocked it and not the level.
    Panels().HideAllPanel();
    manager.OnLevelClicked(5);
    EXPECT_EQ(data.currentLevel(), 5);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_MENUPLAY));
}

TEST_F(SceneChangeTest, TheAdvertContinueGivesFiveMovesAndResumes) {
    MapManager& level = *MapManager::Instance();
    // Starting from zero makes the five moves visible as the exact new limit.
    level.setLimitAmount(0);
    GameEvent::Instance()->setGameStatus(GameState::GameFailedBanner);
    Manager()->GoOnFailed();
    EXPECT_FLOAT_EQ(level.LimitAmount(), 5);
    // The state moves on to WaitAfterClose and not directly to GamePlaying.
    EXPECT_EQ(GameEvent::Instance()->GameStatus(), GameState::WaitAfterClose);
}

class StillCoverTest : public testing::FlowTest {
protected:
    // Starts from content whose cover has no animator, unlike the content used by the tests above.
    StillCoverTest() : FlowTest("flow", "StillCover") {}
};

TEST_F(StillCoverTest, ACoverThatCannotAnimateIsLoggedAndScenesStillChange) {
    EXPECT_EQ(Count(LogLevel::Error, "the loading cover has no animator"), 1);
    Manager()->ChangeScene(PrefabPath::SCENE_GAME);
    // With nothing to animate, only the two waits remain and both 0.4 s parts fall away. The cover
    // still hides and shows, so a change never hangs on a missing animation.
    const double opened = StepUntil([] { return Shown(kGame) && !Covered(); });
    EXPECT_NEAR(opened, LoadSceneManager::kWaitBeforeLoad + LoadSceneManager::kWaitAfterLoad,
                kSlack);
}

}  // namespace
}  // namespace game
