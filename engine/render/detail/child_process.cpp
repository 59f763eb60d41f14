/*
 * Runs a program with a limit on both its time and its captured output. The constructor starts the
 * child with its standard output on a pipe, and `Finish` drains that pipe before it collects the
 * exit status, both against one deadline set at construction. `pid_` and `output_` mark what is
 * still owned and drop to -1 once released, so the destructor kills and reaps only a child that
 * `Finish` never collected.
 */
#include "engine/render/detail/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// How often the child is looked at while it has closed its output but not yet ended.
constexpr auto kReapPoll = std::chrono::milliseconds(2);

// Signals the child takes at their default, whatever this program does with them.
constexpr int kDefaultSignals[] = {SIGINT, SIGTERM, SIGPIPE, SIGCHLD, SIGHUP, SIGQUIT};

// Rounds up, so 0.3 ms left waits 1 ms rather than spinning on a zero timeout. Longer waits are
// cut to 1000 ms and the caller loops.
int MillisecondsUntil(Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000));
}

// Spawns `argv` with its output into `outputWrite`; the child's pid, or -1 with `error` said.
pid_t Spawn(const std::vector<std::string>& argv, int outputWrite, std::string& error) {
    // The pointers lead into `argv`'s own strings, which must stay unchanged until the spawn
    // returns.
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Has to come before the closefrom action, which closes `outputWrite` itself in the child; the
    // duplicate on standard output survives.
    posix_spawn_file_actions_adddup2(&files, outputWrite, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The store, sockets and the pipe's own ends stay ours.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    // A blocked mask and ignored signals would otherwise carry over into the new program.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int signal : kDefaultSignals) sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // An empty `argv` leaves only the terminator in `args`, so it is refused here. The call
    // returns its error number directly, and `args[0]` is used as a path without a PATH search.
    const int failed = argv.empty()
                           ? EINVAL
                           : posix_spawn(&pid, args[0], &files, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) {
        error = std::strerror(failed);
        return -1;
    }
    return pid;
}

}  // namespace

BoundedChild::BoundedChild(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                           std::size_t maxOutput)
    : deadline_(Clock::now() + limit), maxOutput_(maxOutput) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        run_.startError = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    pid_ = Spawn(argv, ends[1], run_.startError);
    // While this process held a write end, reading would never see the end of the output.
    close(ends[1]);
    if (pid_ < 0)
        close(ends[0]);
    else
        output_ = ends[0];
}

BoundedChild::~BoundedChild() {
    if (output_ >= 0) close(output_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

ChildRun BoundedChild::Finish() {
    // False after a failed start or an earlier `Finish`; the stored result is then returned as it
    // is.
    if (pid_ > 0) {
        ReadOutput(deadline_);
        Reap(deadline_);
    }
    return run_;
}

void BoundedChild::ReadOutput(Clock::time_point deadline) {
    char buffer[1024];
    while (output_ >= 0) {
        // Checked on every turn, so a child that writes without pause cannot outlast the deadline.
        if (Clock::now() >= deadline) {
            run_.timedOut = true;
            break;
        }
        pollfd ready{output_, POLLIN, 0};
        const int events = poll(&ready, 1, MillisecondsUntil(deadline));
        if (events < 0 && errno != EINTR) break;
        if (events <= 0) continue;
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) break;  // the end of its output
        // Keeps up to one byte past the limit to tell full from too long. With a limit of 10, 8
        // bytes held and 5 read, 3 are added; 11 exceeds 10, so the output is cut to 10 and
        // marked.
        run_.output.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(got),
                                                         maxOutput_ + 1 - run_.output.size()));
        if (run_.output.size() > maxOutput_) {
            run_.output.resize(maxOutput_);
            run_.tooLong = true;
            break;
        }
    }
    if (output_ >= 0) close(output_);
    output_ = -1;
}

void BoundedChild::Reap(Clock::time_point deadline) {
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(pid_, &status, WNOHANG);
        if (ended == pid_) break;
        if (ended < 0 && errno != EINTR) {
            // Reaped elsewhere (SIGCHLD ignored): how it ended is not known.
            pid_ = -1;
            return;
        }
        // Reached only while the child still runs, so one that has already ended keeps its own
        // exit status. A child killed for too much output is not also reported as timed out.
        if (run_.timedOut || run_.tooLong || Clock::now() >= deadline) {
            run_.timedOut = !run_.tooLong;
            kill(pid_, SIGKILL);
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        std::this_thread::sleep_for(kReapPoll);
    }
    pid_ = -1;
    if (WIFEXITED(status)) run_.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run_.signal = WTERMSIG(status);
}

}  // namespace engine
