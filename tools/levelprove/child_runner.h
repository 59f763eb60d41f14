#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelprove/run_result.h"

namespace levelprove {

/// One bot game to play.
struct RunJob {
    int32_t level = 0;
    uint32_t seed = 0;
    /// The game-time cap handed to the bot (--seconds).
    double gameSeconds = 0;
};

struct RunnerConfig {
    std::filesystem::path program;
    std::filesystem::path contentDir;
    int32_t jobs = 1;
    /// Wall-clock seconds before a child is killed.
    double timeoutSeconds = 600;
    /// Where the children's folders go; empty means the system's temporary folder.
    std::filesystem::path scratchParent;
};

/// Plays every job as a child process of the bot program, up to `jobs` at once, each with a
/// fresh data folder of its own that is removed after. Results come in the order of `jobs`.
/// Stops early (ending the children) when SIGINT or SIGTERM arrives; `stopSignal` is then that
/// signal, 0 otherwise.
std::vector<RunResult> RunAll(const std::vector<RunJob>& jobs, const RunnerConfig& config,
                              int& stopSignal);

/// The arguments for one game, program first.
std::vector<std::string> BotArguments(const RunnerConfig& config, const RunJob& job,
                                      const std::filesystem::path& dataDir);

}  // namespace levelprove
