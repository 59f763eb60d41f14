// Gems and lives are on disk the moment they change: a program killed right after a grant loses
// nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/api.h"
#include "game/flow/data_manager.h"
#include "game/flow/lifes_timer.h"
#include "tests/game/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

class LivesKillTest : public testing::GameFixture {
protected:
    engine::Settings& OpenStore() {
        engine.SetSettings(engine::Settings::Open(folder / engine::Settings::kFileName));
        return engine.settings();
    }
    ~LivesKillTest() override { engine.SetSettings(engine::Settings::OpenInMemory()); }

    testing_support::TempFolder folder;
};

const engine::DateTime kNoon{2026, 3, 1, 12, 0, 0};
constexpr int kPlayedFrames = 400;  // 100 s after the life came back

/// Frames of a quarter second, the wall clock moving with them.
void Frame(engine::Engine& engine) {
    engine::WallClock::AdvanceFake(0.25);
    engine.Step(0.25f);
}

/// The child's side: spends two lives, is given gems, lets the countdown bring a life back, plays
/// on and dies by SIGKILL, with no exit hook run. Exits normally only when something went
/// otherwise.
[[noreturn]] void GrantAndDie(engine::Engine& engine, engine::Settings& store) {
    if (store.inMemory()) _exit(2);
    engine::WallClock::SetFake(kNoon);
    auto* data = DataManager::Instance();
    data->Init();
    data->SpendLife(2);
    data->AddGems(30);
    data->setRestLifeTimer(2);
    data->setDateOfExit(kNoon.ToString());
    engine::CreateGameObject("LifesTimer")->AddComponent<LifesTimer>();
    for (int frame = 0; frame < 20 && data->lifes() < 4; ++frame) Frame(engine);
    if (data->lifes() != 4) _exit(3);
    for (int frame = 0; frame < kPlayedFrames; ++frame) Frame(engine);
    raise(SIGKILL);
    _exit(4);
}

TEST_F(LivesKillTest, AKilledProgramKeepsItsGemsAndLives) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) GrantAndDie(engine, OpenStore());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    ASSERT_FALSE(OpenStore().inMemory());
    auto* data = DataManager::Instance();
    data->Init();
    EXPECT_EQ(data->lifes(), 4);
    EXPECT_EQ(data->gems(), 50);
    EXPECT_FLOAT_EQ(data->RestLifeTimer(), 860);

    // Opened again at the moment it died: the time it played is not credited a second time.
    engine::WallClock::SetFake(kNoon);
    engine::WallClock::AdvanceFake(1 + kPlayedFrames * 0.25);
    engine::CreateGameObject("LifesTimer")->AddComponent<LifesTimer>();
    engine.Step(0);
    EXPECT_FLOAT_EQ(data->RestLifeTimer(), 860);
    engine::WallClock::ClearFake();
}

}  // namespace
}  // namespace game
