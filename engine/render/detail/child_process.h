#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

// Engine-private: a short-lived helper process whose answer is read from its standard output,
// and which can neither hang nor flood the program that waits for it.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// How a bounded child went.
struct ChildRun {
    std::string startError;  ///< why it could not be started; empty when it was
    std::string output;      ///< what it wrote on its standard output (up to the limit)
    bool tooLong = false;    ///< it wrote more than the limit and was killed
    bool timedOut = false;   ///< it had not ended by the deadline and was killed
    int exitStatus = -1;     ///< its exit status, when it exited
    int signal = 0;          ///< the signal that ended it, when one did
};

/// A program started with an argument list (no shell, no search of PATH), reading nothing,
/// its errors discarded, holding none of our other descriptors. It gets until `limit` after its
/// start to write its answer and end; past that, or past `maxOutput` bytes, it is killed.
class BoundedChild {
public:
    BoundedChild(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                 std::size_t maxOutput);
    /// A child never finished is killed and reaped: it outlives nothing.
    ~BoundedChild();
    BoundedChild(const BoundedChild&) = delete;
    BoundedChild& operator=(const BoundedChild&) = delete;

    /// Reads its output to the end and waits for it to end (within the limit); once.
    ChildRun Finish();

private:
    void ReadOutput(std::chrono::steady_clock::time_point deadline);
    void Reap(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    int output_ = -1;
    std::chrono::steady_clock::time_point deadline_;
    std::size_t maxOutput_;
    ChildRun run_;
};

}  // namespace engine
