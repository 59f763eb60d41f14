#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {

class Behaviour;
struct CoroutineRun;

/// A timed sequence: a C++20 coroutine started on a behaviour with `StartCoroutine`.
/// Inside it, `co_await` one of the `Wait` values or another `Coroutine` (waits for it to end).
/// Pass values and `Ref`s into it, never references to the caller's locals.
class Coroutine {
public:
    struct promise_type {
        CoroutineRun* run = nullptr;
        std::coroutine_handle<> continuation;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    /// Awaiting a coroutine runs it inside the caller's sequence until it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    Handle handle_;
};

/// What a sequence waits for.
enum class WaitKind { None, Seconds, NextFrame, FixedUpdate, EndOfFrame, Until };

/// The waits of a timed sequence, each used as `co_await Wait::Seconds(0.5f)`.
struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;

    /// Resumes once `s` seconds of game time have passed (at the earliest on the next frame).
    static Wait Seconds(double s) { return {WaitKind::Seconds, s, {}}; }
    /// Resumes in the next frame, after the Updates.
    static Wait NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
    /// Resumes after the next physics step.
    static Wait FixedUpdate() { return {WaitKind::FixedUpdate, 0, {}}; }
    /// Resumes at the end of the frame, after rendering.
    static Wait EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
    /// Resumes on the first frame (from the next one on) where the predicate holds.
    /// Name a capturing lambda before the `co_await`: g++ 12 destroys a closure that is a
    /// temporary of a co_await expression twice (its captured `Ref`s and strings with it).
    static Wait Until(std::function<bool()> predicate) {
        return {WaitKind::Until, 0, std::move(predicate)};
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h);
    void await_resume() const noexcept {}
};

/// One running sequence of a behaviour.
struct CoroutineRun {
    Ref<Behaviour> owner;
    const Behaviour* ownerAddress = nullptr;
    std::string name;
    Coroutine::Handle root;
    std::coroutine_handle<> leaf;
    Wait wait;
    double resumeAt = 0;
    int64_t frameStamp = 0;
    int64_t phaseStamp = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

/// The running sequences of one engine, resumed by the frame loop.
class Coroutines {
public:
    ~Coroutines();
    void Start(Behaviour& owner, Coroutine coroutine, std::string name);
    void Stop(const Behaviour& owner, std::string_view name);
    void StopAll(const Behaviour& owner);
    bool IsRunning(const Behaviour& owner, std::string_view name) const;
    size_t count() const;

    // Frame phases.
    void RunFixed();
    void RunFrame();
    void RunEndOfFrame();

    /// Called by `Wait` when a sequence suspends.
    void Suspend(CoroutineRun& run, Wait wait, std::coroutine_handle<> leaf);

private:
    void Resume(CoroutineRun& run);
    void Finish(CoroutineRun& run);
    template <class Due>
    void RunPhase(WaitKind phase, int64_t& counter, Due&& due);
    void Compact();

    std::vector<std::unique_ptr<CoroutineRun>> runs_;
    int64_t fixedPhases_ = 0;
    int64_t framePhases_ = 0;
    int64_t endPhases_ = 0;
    WaitKind inPhase_ = WaitKind::None;
    int depth_ = 0;
};

}  // namespace engine
