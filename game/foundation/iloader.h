#pragma once

#include <memory>
#include <string_view>

namespace game {

/// Loads one kind of asset by resource path.
template <class T>
class ILoader {
public:
    virtual ~ILoader() = default;
    /// The asset, or none (with an error log) when it cannot be loaded.
    virtual std::shared_ptr<T> loader(std::string_view name) = 0;
};

}  // namespace game
