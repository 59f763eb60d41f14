/*
 * Plays bot games as child processes, several at a time, and turns each child's exit and output
 * into a result. RunAll fills the free slots, polls the running children, and sleeps briefly
 * between rounds. Each child has a numbered folder below one scratch folder, and its output is
 * read from there before the folder is removed. A stop signal reaches the loop through a global
 * flag, and the handlers are replaced for the whole process, so two calls of RunAll must not
 * overlap.
 */
#include "tools/levelprove/child_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <thread>

#include "game/levels/level_text.h"
#include "tools/levelprove/level_header.h"

// POSIX leaves this declaration to the program. Spawn passes it on, so the children inherit the
// environment.
extern char** environ;

namespace levelprove {
namespace {

using Clock = std::chrono::steady_clock;

/// How often the runner looks at its children; a game lasts seconds, so this costs nothing.
constexpr auto kPollPeriod = std::chrono::milliseconds(10);
/// After SIGTERM on an interrupt, how long a child may take to end before SIGKILL.
constexpr auto kGraceOnInterrupt = std::chrono::seconds(2);

// Zero while no stop was asked for, else the signal's number, so one variable is both the flag and
// the value for stopSignal. A signal handler may only write to a type such as this one.
volatile sig_atomic_t gStop = 0;

void OnStop(int signal) {
    gStop = signal;
}

// Children end in any order; the index ties each one back to its place in jobs and results, and
// also names its folder.
struct Running {
    size_t index = 0;
    pid_t pid = -1;
    Clock::time_point started;
    std::filesystem::path folder;
};

// %g drops trailing zeros, so 345.0 is passed as "345", where std::to_string would give
// "345.000000".
std::string Format(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

/// The line of the child's log that best says what went wrong: the last error line ("[error]
/// ...", or one the program signs with its own name), else the last line.
std::string TellingLogLine(const std::filesystem::path& file,
                           const std::filesystem::path& program) {
    auto text = ReadFile(file);
    if (!text) return {};
    // A program at /bin/bot signs its lines with "bot:".
    const std::string signed_ = program.filename().string() + ":";
    std::string last, error;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        last = line;
        // rfind with position 0 tests only the start of the line. Later matches overwrite earlier
        // ones, which leaves the last error.
        if (line.rfind("[error]", 0) == 0 || line.rfind(signed_, 0) == 0) error = line;
    }
    return game::LevelText::Printable(error.empty() ? last : error);
}

/// Starts the child in a process group of its own (so a kill reaches anything it starts),
/// stdin from /dev/null, stdout and stderr into files of its folder. -1 and `error` on failure.
pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& folder,
            std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    const std::string out = (folder / "stdout.txt").string();
    const std::string err = (folder / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Group 0 makes the child's pid its group id too, which is why RunAll can signal the group
    // with kill(-pid). It also means that Ctrl-C in the terminal does not reach the child, so
    // RunAll has to pass the stop on.
    posix_spawnattr_setpgroup(&attr, 0);
    // Blocked and ignored signals are inherited by a new program. The empty mask and the default
    // actions let SIGTERM end the child even when this process was started with it ignored.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Without these flags posix_spawn ignores the group, mask and default actions set above.
    posix_spawnattr_setflags(
        &attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv;
    // The pointers borrow from args, which outlives the call; posix_spawn does not change the
    // strings, and a null pointer has to end the list.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The error number is the return value and not errno. The program is taken as a path, with no
    // search through PATH.
    int rc = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        error = "cannot start " + args[0] + ": " + strerror(rc);
        return -1;
    }
    return pid;
}

/// Waits for a killed child, through any signal that arrives meanwhile.
void Reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Sets either the signal or the status and leaves the other at its default, as an exit status has
// meaning only for a child that ended by itself.
ChildExit ExitOf(int status) {
    ChildExit e;
    if (WIFSIGNALED(status))
        e.signal = WTERMSIG(status);
    else
        e.status = WEXITSTATUS(status);
    return e;
}

/// A private folder (mode 0700) for every child's data.
std::filesystem::path MakeScratch(std::filesystem::path parent, std::string& error) {
    if (parent.empty()) parent = std::filesystem::temp_directory_path();
    std::string pattern = (parent / "levelprove-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) {
        error = std::string("cannot make a temporary folder: ") + strerror(errno);
        return {};
    }
    return pattern;
}

// Taking an error code keeps a failed removal from throwing, so leftover files cost no results.
void Remove(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

// Each option and value is an argument of its own and no shell is involved, so spaces in a path
// need no quotes.
std::vector<std::string> BotArguments(const RunnerConfig& config, const RunJob& job,
                                      const std::filesystem::path& dataDir) {
    return {config.program.string(),
            "--headless",
            "--autoplay",
            "--level",
            std::to_string(job.level),
            "--seed",
            std::to_string(job.seed),
            "--seconds",
            Format(job.gameSeconds),
            "--data-dir",
            dataDir.string(),
            "--content",
            config.contentDir.string()};
}

std::vector<RunResult> RunAll(const std::vector<RunJob>& jobs, const RunnerConfig& config,
                              int& stopSignal) {
    // Sized up front and filled by index. A job not finished before a stop keeps its default
    // result.
    std::vector<RunResult> results(jobs.size());
    stopSignal = 0;
    std::string error;
    const std::filesystem::path scratch = MakeScratch(config.scratchParent, error);
    if (scratch.empty()) {
        for (RunResult& r : results) r.fault = error;
        return results;
    }
    struct sigaction stop {
    }, oldInt{}, oldTerm{};
    stop.sa_handler = OnStop;
    sigemptyset(&stop.sa_mask);
    // Cleared before the handlers go in; the other order could wipe out a signal that had just
    // arrived.
    gStop = 0;
    sigaction(SIGINT, &stop, &oldInt);
    sigaction(SIGTERM, &stop, &oldTerm);

    const auto allowance = std::chrono::duration<double>(config.timeoutSeconds);
    std::vector<Running> running;
    size_t next = 0;
    while ((next < jobs.size() || !running.empty()) && !gStop) {
        // With three slots and five jobs, jobs 0 to 2 start at once and job 3 follows when one of
        // them is done. config.jobs has to be at least 1: with 0 nothing would start and the outer
        // loop would run until a signal.
        while (next < jobs.size() && static_cast<int32_t>(running.size()) < config.jobs) {
            Running r;
            r.index = next++;
            r.folder = scratch / std::to_string(r.index);
            std::error_code ec;
            // The call also returns false for a folder that exists already, but in a new scratch
            // folder with a fresh index false means failure.
            if (!std::filesystem::create_directories(r.folder / "data", ec)) {
                results[r.index].fault = "cannot make its data folder in " + scratch.string();
                continue;
            }
            r.pid = Spawn(BotArguments(config, jobs[r.index], r.folder / "data"), r.folder,
                          results[r.index].fault);
            if (r.pid < 0) {
                Remove(r.folder);
                continue;
            }
            r.started = Clock::now();
            running.push_back(std::move(r));
        }
        // The index moves on only past a child that is still running, because erasing an entry
        // shifts the next one into its place.
        for (size_t i = 0; i < running.size();) {
            Running& r = running[i];
            int status = 0;
            ChildExit exit;
            // Asked before the clock is looked at, so a child that has ended is judged by its own
            // exit even if this round comes after its allowance.
            pid_t done = waitpid(r.pid, &status, WNOHANG);
            if (done == r.pid) {
                exit = ExitOf(status);
                exit.gameSeconds = jobs[r.index].gameSeconds;
            } else if (Clock::now() - r.started > allowance) {
                kill(-r.pid, SIGKILL);
                Reap(r.pid);
                exit.timedOut = true;
                exit.timeoutSeconds = config.timeoutSeconds;
            } else {
                ++i;
                continue;
            }
            auto output = ReadFile(r.folder / "stdout.txt");
            RunResult result = ClassifyRun(exit, output ? *output : "", jobs[r.index].level);
            if (result.outcome == RunOutcome::Fault) {
                std::string log = TellingLogLine(r.folder / "stderr.txt", config.program);
                if (!log.empty()) result.fault += "; its log: " + log;
            }
            results[r.index] = std::move(result);
            Remove(r.folder);
            // r refers into this vector, so nothing may use it after the erase.
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (!running.empty()) std::this_thread::sleep_for(kPollPeriod);
    }
    if (gStop) {
        stopSignal = gStop;
        // All children are told first and then share one deadline, so a stop takes about two
        // seconds and not two for each child.
        for (const Running& r : running) kill(-r.pid, SIGTERM);
        const auto deadline = Clock::now() + kGraceOnInterrupt;
        for (const Running& r : running) {
            int status = 0;
            while (waitpid(r.pid, &status, WNOHANG) == 0 && Clock::now() < deadline)
                std::this_thread::sleep_for(kPollPeriod);
            // If the loop above already collected the child, this call returns -1 and not 0, so
            // only a child that is still running is killed.
            if (waitpid(r.pid, &status, WNOHANG) == 0) {
                kill(-r.pid, SIGKILL);
                Reap(r.pid);
            }
        }
    }
    // The old handlers return only after the children are gone. A second Ctrl-C before that just
    // sets the flag again and cannot end this process with games still running.
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    Remove(scratch);
    return results;
}

}  // namespace levelprove
