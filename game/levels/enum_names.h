#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace game {

/// The names of an enumeration's values, for logs, content and panels.
template <class E, std::size_t N>
struct EnumNames {
    std::array<std::pair<E, std::string_view>, N> entries;

    /// The value's name; empty for a number outside the table.
    constexpr std::string_view ToString(E value) const {
        for (const auto& [e, name] : entries)
            if (e == value) return name;
        return {};
    }
    /// The value of that name; false (leaving `out` alone) for an unknown name.
    constexpr bool FromName(std::string_view name, E& out) const {
        for (const auto& [e, n] : entries) {
            if (n == name) {
                out = e;
                return true;
            }
        }
        return false;
    }
};

}  // namespace game
