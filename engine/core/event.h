#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one listener of an `Event`, for removal.
struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace event_detail {
/// What a subscription needs of its event: removal by id.
class ListenerList {
public:
    virtual ~ListenerList() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace event_detail

/// One listener of an `Event` that unhooks itself when the subscription is destroyed, reset or
/// assigned over. It is safe to outlive its event: then it does nothing. Hold it as a member of
/// the listener's owner so that the listener ends with the owner.
class Subscription {
public:
    Subscription() = default;
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept
        : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    /// Unhooks the listener now (nothing when already unhooked or the event is gone).
    void Reset() {
        if (auto list = list_.lock()) list->Remove(id_);
        list_.reset();
        id_ = 0;
    }
    /// True while the listener is hooked to an event that still exists.
    explicit operator bool() const { return id_ != 0 && !list_.expired(); }

private:
    template <class... Args>
    friend class Event;
    Subscription(std::weak_ptr<event_detail::ListenerList> list, uint64_t id)
        : list_(std::move(list)), id_(id) {}

    std::weak_ptr<event_detail::ListenerList> list_;
    uint64_t id_ = 0;
};

/// A multicast callback. Listeners are called in the order they were added. A listener may add
/// or remove listeners while the event is being raised: one added is called from the next call,
/// one removed is not called again, not even later in the same call (its owner may be gone).
/// A copy of an event has the same listeners, independently of the original.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : core_(other.core_->Copy()) {}
    Event& operator=(const Event& other) {
        if (this != &other) core_ = other.core_->Copy();
        return *this;
    }

    EventToken operator+=(Listener listener) { return Add(std::move(listener)); }
    void operator-=(EventToken token) { Remove(token); }

    EventToken Add(Listener listener) { return EventToken{core_->Add(std::move(listener))}; }
    void Remove(EventToken token) { core_->Remove(token.id); }
    /// Adds a listener that lasts as long as the returned subscription.
    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const uint64_t id = core_->Add(std::move(listener));
        return Subscription(core_, id);
    }
    /// True when the subscription's listener is one of this event's.
    bool Holds(const Subscription& subscription) const {
        return subscription.id_ != 0 && subscription.list_.lock() == core_ &&
               core_->Find(subscription.id_) != core_->entries.end();
    }
    void Clear() { core_->Clear(); }
    bool empty() const { return core_->entries.empty(); }
    size_t size() const { return core_->entries.size(); }

    /// Calls every listener with the arguments.
    void Invoke(Args... args) const {
        // The entries stay alive through the call even if the event itself goes.
        auto snapshot = core_->entries;
        for (auto& entry : snapshot)
            if (!entry->removed) entry->listener(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        uint64_t id;
        Listener listener;
        bool removed = false;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;
    struct Core final : event_detail::ListenerList {
        std::shared_ptr<Core> Copy() const {
            auto copy = std::make_shared<Core>();
            for (auto& entry : entries)
                copy->entries.push_back(std::make_shared<Entry>(Entry{entry->id, entry->listener}));
            copy->lastId = lastId;
            return copy;
        }
        uint64_t Add(Listener listener) {
            entries.push_back(std::make_shared<Entry>(Entry{++lastId, std::move(listener)}));
            return lastId;
        }
        typename Entries::const_iterator Find(uint64_t id) const {
            return std::find_if(entries.begin(), entries.end(),
                                [&](const auto& e) { return e->id == id; });
        }
        void Remove(uint64_t id) override {
            std::erase_if(entries, [&](const std::shared_ptr<Entry>& e) {
                if (e->id != id) return false;
                e->removed = true;
                return true;
            });
        }
        void Clear() {
            for (auto& entry : entries) entry->removed = true;
            entries.clear();
        }
        Entries entries;
        uint64_t lastId = 0;
    };
    // Shared with the subscriptions (weakly), so that they can tell when the event is gone.
    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace engine
