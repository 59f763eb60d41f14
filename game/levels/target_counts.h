#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace game {

/// A target's counters: catalogue number -> count still required, in the order of the level's
/// target text (the game screen shows them in that order).
class TargetCounts {
public:
    using Entry = std::pair<int32_t, int32_t>;

    /// Adds a counter; false when the number has one already.
    bool TryAdd(int32_t number, int32_t count) {
        if (Find(number)) return false;
        entries_.emplace_back(number, count);
        return true;
    }
    bool ContainsKey(int32_t number) const { return Find(number) != nullptr; }
    /// The count under that number, or null.
    int32_t* Find(int32_t number) {
        for (auto& e : entries_)
            if (e.first == number) return &e.second;
        return nullptr;
    }
    const int32_t* Find(int32_t number) const {
        return const_cast<TargetCounts*>(this)->Find(number);
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace game
