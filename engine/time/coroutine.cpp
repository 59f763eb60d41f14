/*
 * Runs timed sequences as coroutines, with one CoroutineRun record for each started sequence.
 * Start takes over the frame and runs it at once up to its first wait, where Suspend stores the
 * innermost handle and the condition for resuming. RunFixed, RunFrame and RunEndOfFrame then scan
 * the records through RunPhase and resume those that are due. Nested coroutines share their
 * parent's record, and control passes straight between child and parent. Finished records stay
 * listed until Compact runs with no sequence on the call stack.
 */
#include "engine/time/coroutine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

// A nested coroutine hands control straight back to the parent awaiting it, while a root marks the
// run finished and returns to Resume. The frame stays suspended here, so its owner still has to
// destroy it.
std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.run) p.run->leaf = p.continuation;
        return p.continuation;
    }
    if (p.run) p.run->finished = true;
    return std::noop_coroutine();
}

// The exception ends only the coroutine that threw: after logging, it reaches its final suspend,
// so an awaiting parent continues as if the child had ended normally.
void Coroutine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("coroutine '" + (run ? run->name : std::string()) +
               "' stopped by an exception: " + what);
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    // Without this check a self-move would destroy the frame and keep a dangling handle.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Coroutine::Awaiter::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
    CoroutineRun* run = parent.promise().run;
    // The child inherits the run so that its own waits suspend the whole sequence; it was created
    // suspended, and returning its handle starts it.
    child.promise().run = run;
    child.promise().continuation = parent;
    if (run) run->leaf = child;
    return child;
}

void Wait::await_suspend(std::coroutine_handle<Coroutine::promise_type> h) {
    CoroutineRun* run = h.promise().run;
    if (!run) return;  // awaited outside a started sequence: nothing will resume it
    Engine::current().coroutines().Suspend(*run, std::move(*this), h);
}

Coroutines::~Coroutines() {
    for (auto& run : runs_)
        if (run->root) run->root.destroy();
}

void Coroutines::Start(Behaviour& owner, Coroutine coroutine, std::string name) {
    if (!coroutine.valid()) return;
    if (!owner.alive() || !owner.gameObject().activeInHierarchy()) {
        Log::Error("Coroutine '" + name + "' couldn't be started because the game object '" +
                   owner.gameObject().name() + "' is inactive");
        return;
    }
    auto run = std::make_unique<CoroutineRun>();
    run->owner = Ref<Behaviour>(owner);
    run->name = std::move(name);
    run->root = coroutine.Release();
    run->root.promise().run = run.get();
    run->leaf = run->root;
    // The record lives on the heap, so this reference survives growth of runs_ when the body
    // starts further sequences.
    CoroutineRun& ref = *run;
    runs_.push_back(std::move(run));
    Resume(ref);
    Compact();
}

void Coroutines::Suspend(CoroutineRun& run, Wait wait, std::coroutine_handle<> leaf) {
    TimeState& t = Engine::current().time();
    run.leaf = leaf;
    run.frameStamp = t.frameCount;
    run.resumeAt = t.time + wait.seconds;
    // The counter rises only after a pass ends. With fixedPhases_ at 4, a wait made inside that
    // pass is stamped 5 and comes due in the next one; a wait made outside it is stamped 4 and
    // comes due in the coming pass.
    if (wait.kind == WaitKind::FixedUpdate)
        run.phaseStamp = inPhase_ == WaitKind::FixedUpdate ? fixedPhases_ + 1 : fixedPhases_;
    else if (wait.kind == WaitKind::EndOfFrame)
        run.phaseStamp = inPhase_ == WaitKind::EndOfFrame ? endPhases_ + 1 : endPhases_;
    run.wait = std::move(wait);
}

void Coroutines::Resume(CoroutineRun& run) {
    if (!run.root || run.finished || run.stopped) return;
    run.wait = Wait{};
    // While this is set, Stop and StopAll only mark the run, because destroying a frame that is
    // executing is undefined; the teardown follows below once control returns.
    run.running = true;
    ++depth_;
    run.leaf.resume();
    --depth_;
    run.running = false;
    if (run.root && run.root.done()) run.finished = true;
    if (run.finished || run.stopped) Finish(run);
}

void Coroutines::Finish(CoroutineRun& run) {
    run.finished = true;
    if (run.root) {
        // The handle is cleared before the frame's destructors run, so a call back into this run
        // finds nothing left to destroy. Children awaited inside the frame go with it.
        Coroutine::Handle root = std::exchange(run.root, {});
        root.destroy();
    }
}

void Coroutines::Stop(const Behaviour& owner, std::string_view name) {
    for (auto& run : runs_) {
        if (run->finished || run->owner.get() != &owner || run->name != name) continue;
        run->stopped = true;
        if (!run->running) Finish(*run);
    }
}

void Coroutines::StopAll(const Behaviour& owner) {
    for (auto& run : runs_) {
        if (run->finished || run->owner.get() != &owner) continue;
        run->stopped = true;
        if (!run->running) Finish(*run);
    }
}

bool Coroutines::IsRunning(const Behaviour& owner, std::string_view name) const {
    for (auto& run : runs_)
        if (!run->finished && !run->stopped && run->owner.get() == &owner && run->name == name)
            return true;
    return false;
}

size_t Coroutines::count() const {
    size_t n = 0;
    for (auto& run : runs_)
        if (!run->finished && !run->stopped) ++n;
    return n;
}

template <class Due>
void Coroutines::RunPhase(WaitKind phase, int64_t& counter, Due&& due) {
    inPhase_ = phase;
    size_t n = runs_.size();  // sequences started while resuming wait for the next phase
    for (size_t i = 0; i < n; ++i) {
        CoroutineRun& run = *runs_[i];
        if (run.finished || run.running) continue;
        if (!run.owner) {
            Finish(run);
            continue;
        }
        if (due(run)) Resume(run);
    }
    ++counter;
    inPhase_ = WaitKind::None;
    Compact();
}

void Coroutines::RunFixed() {
    RunPhase(WaitKind::FixedUpdate, fixedPhases_, [this](const CoroutineRun& run) {
        return run.wait.kind == WaitKind::FixedUpdate && fixedPhases_ >= run.phaseStamp;
    });
}

void Coroutines::RunFrame() {
    TimeState& t = Engine::current().time();
    RunPhase(WaitKind::NextFrame, framePhases_, [&t](CoroutineRun& run) {
        if (t.frameCount <= run.frameStamp) return false;
        switch (run.wait.kind) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                // The small tolerance lets a wait end on the frame whose summed time falls just
                // short through rounding.
                return t.time >= run.resumeAt - 1e-9;
            case WaitKind::Until:
                return !run.wait.predicate || run.wait.predicate();
            default:
                return false;
        }
    });
}

void Coroutines::RunEndOfFrame() {
    RunPhase(WaitKind::EndOfFrame, endPhases_, [this](const CoroutineRun& run) {
        return run.wait.kind == WaitKind::EndOfFrame && endPhases_ >= run.phaseStamp;
    });
}

void Coroutines::Compact() {
    // Resume calls further up the stack still hold references to their records, so nothing is
    // erased until the outermost one returns.
    if (depth_ > 0) return;
    std::erase_if(
        runs_, [](const std::unique_ptr<CoroutineRun>& r) { return r->finished && !r->running; });
}

}  // namespace engine
