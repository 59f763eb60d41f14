#pragma once

#include <string>
#include <utility>

namespace game {

/// A pair of strings.
struct MyHashObject {
    MyHashObject(std::string key, std::string value)
        : Key(std::move(key)), Value(std::move(value)) {}

    std::string Key;
    std::string Value;
};

}  // namespace game
