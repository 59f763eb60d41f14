#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one listener of an `Event`, for removal.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// A multicast callback. Listeners are called in the order they were added; a listener may
/// add or remove listeners while the event is being raised (the change applies from the next call).
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    EventToken operator+=(Listener listener) { return Add(std::move(listener)); }
    void operator-=(EventToken token) { Remove(token); }

    EventToken Add(Listener listener) {
        EventToken token{++lastId_};
        listeners_.push_back({token.id, std::move(listener)});
        return token;
    }
    void Remove(EventToken token) {
        std::erase_if(listeners_, [&](const Entry& e) { return e.id == token.id; });
    }
    void Clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    size_t size() const { return listeners_.size(); }

    /// Calls every listener with the arguments.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& entry : snapshot) entry.listener(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        uint64_t id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    uint64_t lastId_ = 0;
};

}  // namespace engine
