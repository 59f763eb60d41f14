/*
 * Shows that bought gems are in the settings file as soon as they are granted, by killing the
 * process that bought them. A forked child buys through the simulated store and writes one byte to
 * a pipe once the gems are counted. The parent waits for that byte, sends SIGKILL so that no
 * destructor can save anything late, and reads the gems from the same file with an engine of its
 * own, made after the child is gone.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "engine/api.h"
#include "game/flow/data_manager.h"
#include "game/flow/player_data.h"
#include "game/monetization/pruchase_scusse.h"
#include "game/monetization/purchase_manager.h"
#include "game/monetization/zyr_managr.h"
#include "game/register_components.h"
#include "services/store/simulated_store.h"
#include "tests/support/temp_folder.h"

namespace game::testing {
namespace {

constexpr int kGemsBefore = PlayerData::kDefaultGems;
constexpr int kGemsOf303 = 1200;

// The child: buys 303 on a store file of its own, says so on `done`, and waits to be killed.
[[noreturn]] void BuyAndWait(const std::filesystem::path& file, int done) {
    int status = 1;
    {
        engine::Engine engine;
        RegisterComponents();
        engine::Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/game/monetization");
        engine.SetSettings(engine::Settings::Open(file, {}));
        engine::CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
        engine::GameObject* object = engine::CreateGameObject("StoreManagers");
        auto* zyr = object->AddComponent<ZyrManagr>();
        object->AddComponent<PurchaseManager>()->products = {
            {"301", 0, 100}, {"302", 0, 550}, {"303", 0, kGemsOf303}, {"304", 0, 2500}};
        engine.Run(2);
        dynamic_cast<services::SimulatedStore&>(zyr->store())
            .AnswerWith(services::StoreOutcome::Success);
        zyr->Purchase("303", std::make_shared<PruchaseScusse>());
        engine.Run(1);
        if (DataManager::Instance()->gems() == kGemsBefore + kGemsOf303) {
            const char granted = 'g';
            if (write(done, &granted, 1) == 1)
                for (;;) pause();  // killed here, the engine still running
        }
    }
    // Reached when the gems did not arrive or the byte could not be written. The pipe then closes
    // with the child, and the parent reads 0 bytes.
    _exit(status);
}

TEST(PurchaseKillTest, GemsGrantedRightBeforeAKillAreInTheStore) {
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder / engine::Settings::kFileName;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        BuyAndWait(file, pipeEnds[1]);
    }
    // The parent's copy of the write end has to go first, or the read would wait forever on a
    // child that ended without writing.
    close(pipeEnds[1]);
    char said = 0;
    const bool granted = read(pipeEnds[0], &said, 1) == 1;
    close(pipeEnds[0]);
    // The child is killed and reaped before `granted` is checked, so a failure leaves no process
    // behind.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(granted) << "the child did not grant the gems";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    engine::Engine engine;
    engine.SetSettings(engine::Settings::Open(file, {}));
    // The default of -1 tells a missing key from stored gems.
    EXPECT_EQ(engine.settings().GetInt(std::string(PlayerData::kGemsKey), -1),
              kGemsBefore + kGemsOf303);
}

}  // namespace
}  // namespace game::testing
