/*
 * Follows pause and quit requests from Application's static functions to the behaviours that hear
 * them. SetPaused is only noted when called and goes out with the next frame, while quit goes out
 * through DispatchQuit or when the engine is destroyed. Probe components write what they receive
 * into the shared journal, which tests clear after set-up so that earlier entries do not count.
 * The last test runs without the fixture, to see what requests do while no engine exists.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class ApplicationTest : public EngineTest {};

TEST_F(ApplicationTest, PauseAndResumeReachEveryActiveBehaviourAtTheNextFrame) {
    CreateGameObject("a")->AddComponent<Probe>("a");
    CreateGameObject("b")->AddComponent<Probe>("b");
    GameObject* off = CreateGameObject("off");
    off->AddComponent<Probe>("off");
    // The inactive object is the counterexample: its probe must be missing from both expected
    // lists.
    off->SetActive(false);
    Frame();
    Journal().clear();

    Application::SetPaused(true);
    EXPECT_TRUE(Journal().empty()) << "delivered with the next frame's events";
    Frame();
    EXPECT_TRUE(Application::isPaused());
    EXPECT_EQ(JournalWith("Pause"),
              (Lines{"a.OnApplicationPause(true)", "b.OnApplicationPause(true)"}));

    Journal().clear();
    Application::SetPaused(true);  // already paused: no second event
    Application::SetPaused(false);
    Frame();
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(JournalWith("Pause"),
              (Lines{"a.OnApplicationPause(false)", "b.OnApplicationPause(false)"}));
}

TEST_F(ApplicationTest, QuitReachesBehavioursOnceBeforeTheyAreDestroyed) {
    {
        Engine game;
        CreateGameObject("a")->AddComponent<Probe>("a");
        game.Step(1 / 60.0f);
        Application::Quit();
        EXPECT_TRUE(Application::quitRequested());
        // Cleared here but compared after the block, because OnDisable and OnDestroy come from the
        // engine's destruction.
        Journal().clear();
        Application::DispatchQuit();
        // Quit has three chances to go out, two calls here and the engine's destructor, yet the
        // journal must show it once.
        Application::DispatchQuit();
        EXPECT_TRUE(Application::isQuitting());
    }
    EXPECT_EQ(Journal(), (Lines{"a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ApplicationTest, ShuttingTheEngineDownSendsQuit) {
    {
        Engine game;
        CreateGameObject("a")->AddComponent<Probe>("a");
        Journal().clear();
    }
    EXPECT_EQ(Journal(), (Lines{"a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ApplicationTest, ANewEngineStartsWithNoQuitOrPauseLeft) {
    Application::SetPaused(true);
    Application::Quit();
    // No frame ran since SetPaused, so a request that survived into this engine would show up as a
    // Pause entry in its first step.
    Engine next;
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_FALSE(Application::isQuitting());
    CreateGameObject("a")->AddComponent<Probe>("a");
    next.Step(1 / 60.0f);
    EXPECT_EQ(JournalWith("Pause").size(), 0u);
    EXPECT_EQ(Application::platform(), "Linux");
}

// A signal may come before the engine is made or after it is gone.
TEST(ApplicationWithoutEngineTest, RequestsAreDroppedAndReadsGiveTheDefaults) {
    Application::Quit();
    Application::SetPaused(true);
    Application::setTargetFrameRate(5);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_FALSE(Application::isPaused());
    EXPECT_FALSE(Application::isQuitting());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Application::DispatchQuit();

    Engine engine;
    EXPECT_FALSE(Application::quitRequested());
    engine.Step(1 / 60.0f);
    EXPECT_FALSE(Application::isPaused());
}

}  // namespace
}  // namespace engine::testing
