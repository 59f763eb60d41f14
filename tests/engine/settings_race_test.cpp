// Several programs starting at once on a new data folder, as real processes on a real file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/settings/settings.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kStarts = 6;   // programs starting at the same moment
constexpr int kFolders = 8;  // fresh folders, one race in each
const StoreIdentity kIdentity{"Race Test", 0x52414345};

/// One start's exit status: a bit for each kind of trouble it logged.
enum Trouble : int { kDamage = 1, kInMemory = 2, kOtherError = 4 };

/// A pipe that releases every process blocked on it when its writing end is closed.
struct Gate {
    int fds[2] = {-1, -1};
    Gate() { EXPECT_EQ(pipe(fds), 0); }
    ~Gate() {
        Release();
        if (fds[0] >= 0) close(fds[0]);
    }
    void Release() {
        if (fds[1] >= 0) close(fds[1]);
        fds[1] = -1;
    }
    void Wait() const {
        char c;
        while (read(fds[0], &c, 1) > 0) {
        }
    }
};

/// The child's side: waits at `open`, opens the store, says so on `opened`, waits at `write`,
/// writes its own key, closes the store and exits with the trouble it logged.
[[noreturn]] void Start(Gate& open, int opened, Gate& write, const fs::path& file, int index) {
    open.Release();  // the parent's copies of the writing ends are the ones that count
    write.Release();
    int trouble = 0;
    {
        LogCapture log;
        open.Wait();
        auto settings = Settings::Open(file, kIdentity);
        if (settings->inMemory()) trouble |= kInMemory;
        [[maybe_unused]] auto said = ::write(opened, "o", 1);
        close(opened);
        write.Wait();
        settings->SetInt("start" + std::to_string(index), index);
        settings.reset();
        for (const LogLine& line : log.lines()) {
            if (line.level != LogLevel::Error) continue;
            trouble |= line.text.find("damaged") != std::string::npos     ? kDamage
                       : line.text.find("in-memory") != std::string::npos ? kInMemory
                                                                          : kOtherError;
            std::fprintf(stderr, "start %d: %s\n", index, line.text.c_str());
        }
    }
    _exit(trouble);  // no test-framework or sanitizer exit handlers in the child
}

TEST(SettingsRaceTest, ProgramsStartingAtOnceOnANewFolderShareOneStore) {
    for (int round = 0; round < kFolders; ++round) {
        SCOPED_TRACE("folder " + std::to_string(round));
        testing_support::TempFolder folder;
        const fs::path file = folder / "data" / Settings::kFileName;
        Gate open, write;
        int opened[2];
        ASSERT_EQ(pipe(opened), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kStarts; ++i) {
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(opened[0]);
                Start(open, opened[1], write, file, i);
            }
            children.push_back(pid);
        }
        close(opened[1]);
        open.Release();  // every start opens the new store at once
        char c;
        for (int said = 0; said < kStarts && read(opened[0], &c, 1) == 1; ++said) {
        }
        close(opened[0]);
        write.Release();  // then every start writes its key

        for (size_t i = 0; i < children.size(); ++i) {
            int status = 0;
            ASSERT_EQ(waitpid(children[i], &status, 0), children[i]);
            ASSERT_TRUE(WIFEXITED(status)) << "start " << i << " died";
            EXPECT_EQ(WEXITSTATUS(status) & kDamage, 0) << "start " << i << " saw damage";
            EXPECT_EQ(WEXITSTATUS(status) & kInMemory, 0) << "start " << i << " lost its file";
            EXPECT_EQ(WEXITSTATUS(status) & kOtherError, 0) << "start " << i << " logged an error";
        }
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
                << "moved aside: " << entry.path();

        LogCapture log;
        auto settings = Settings::Open(file, kIdentity);
        EXPECT_TRUE(log.lines().empty());
        for (int i = 0; i < kStarts; ++i)
            EXPECT_EQ(settings->GetInt("start" + std::to_string(i), -1), i) << "key of start " << i;
    }
}

}  // namespace
}  // namespace engine
