#pragma once

#include <vector>

namespace game {

/// Helpers on lists.
struct CollectionExtensions {
    /// A new list holding the same elements in the same order.
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return std::vector<T>(list.begin(), list.end());
    }
};

}  // namespace game
