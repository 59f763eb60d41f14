#pragma once

#include <algorithm>
#include <vector>

namespace game {

/// Helpers on lists.
struct CollectionExtensions {
    /// A new list holding the same elements in the same order.
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return std::vector<T>(list.begin(), list.end());
    }
    /// Whether a list of references (anything with `get()`) holds the object.
    template <class List, class T>
    static bool Holds(const List& list, const T* item) {
        return std::any_of(list.begin(), list.end(),
                           [item](const auto& ref) { return ref.get() == item; });
    }
};

}  // namespace game
