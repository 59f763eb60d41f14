#pragma once

#include <atomic>
#include <mutex>

#include "engine/core/run_state.h"

namespace game {

/// Base of the plain-object singletons: made on first use with T's parameterless constructor,
/// kept for the whole run, never replaced during it. The run's reset frees it, so that the next
/// run makes its own.
template <class T>
class NoramlInstanceExample {
public:
    virtual ~NoramlInstanceExample() = default;

    /// Never null.
    static T* Instance() {
        T* current = instance.load(std::memory_order_acquire);
        if (current == nullptr) {
            std::lock_guard<std::mutex> guard(_lock);
            current = instance.load(std::memory_order_relaxed);
            if (current == nullptr) {
                current = new T();
                instance.store(current, std::memory_order_release);
                engine::RunState::OnReset(&Free);
            }
        }
        return current;
    }

    /// Does nothing here; each owner calls it at its own moment, `Instance` never does.
    virtual void Init() {}

protected:
    static inline std::atomic<T*> instance{nullptr};
    static inline std::mutex _lock;

private:
    static void Free() {
        T* old = nullptr;
        {
            std::lock_guard<std::mutex> guard(_lock);
            old = instance.exchange(nullptr, std::memory_order_acq_rel);
        }
        // Outside the lock: a destructor that asks for the instance makes the next run's one.
        delete old;
    }
};

}  // namespace game
