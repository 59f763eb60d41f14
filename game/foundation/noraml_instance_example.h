#pragma once

#include <atomic>
#include <mutex>

namespace game {

/// Base of the plain-object singletons: made on first use with T's parameterless constructor,
/// kept for the whole run, never replaced.
template <class T>
class NoramlInstanceExample {
public:
    virtual ~NoramlInstanceExample() = default;

    /// Never null.
    static T* Instance() {
        if (instance.load(std::memory_order_acquire) == nullptr) {
            std::lock_guard<std::mutex> guard(_lock);
            if (instance.load(std::memory_order_relaxed) == nullptr)
                instance.store(new T(), std::memory_order_release);
        }
        return instance.load(std::memory_order_acquire);
    }

    /// Does nothing here; each owner calls it at its own moment, `Instance` never does.
    virtual void Init() {}

protected:
    // Never freed: the instance lives until the process ends.
    static inline std::atomic<T*> instance{nullptr};
    static inline std::mutex _lock;
};

}  // namespace game
