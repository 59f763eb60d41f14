#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace levelprove {

/// How one bot run of one level ended.
enum class RunOutcome { Won, Lost, Broken, Fault };

/// What one child run reported, or why it reported nothing usable.
struct RunResult {
    RunOutcome outcome = RunOutcome::Fault;
    int32_t shots = 0;
    int64_t score = 0;
    int32_t stars = 0;
    /// For a fault: what went wrong, in words ("stopped by signal 11 (Segmentation fault)").
    std::string fault;
};

/// How a child process ended, as the runner saw it.
struct ChildExit {
    /// Killed by the runner after its wall-clock allowance ran out.
    bool timedOut = false;
    double timeoutSeconds = 0;
    /// The signal that ended it, 0 when it exited.
    int signal = 0;
    /// Its exit status when it exited.
    int status = 0;
    /// The game-time cap it was given.
    double gameSeconds = 0;
};

/// The exit status with which the bot says the level could not be read or played.
inline constexpr int kBrokenStatus = 3;

/// Reads the bot's result line for `level` ("level 3: won, shots 14, score 4120, stars 2",
/// "level 3: lost, ...", "level 3: broken"). Anything else, another level's number included,
/// is a fault that quotes the line.
RunResult ParseRunLine(std::string_view line, int32_t level);

/// The result of a finished child: its exit and the last non-empty line it printed.
RunResult ClassifyRun(const ChildExit& exit, std::string_view output, int32_t level);

}  // namespace levelprove
