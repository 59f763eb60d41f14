#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Base of a pool of reusable objects made from one template.
template <class T>
class Pool {
public:
    virtual ~Pool() = default;

    /// A free object (made when none is free), or none.
    virtual T getPool(std::string_view /*Name*/ = {}) { return T{}; }
    /// Gives an object back to the pool.
    virtual void pushPool(const T& /*t*/) {}
    /// Gives every object back.
    virtual void pushAllPoot() {}

protected:
    Pool() = default;

    /// Every object the pool ever made, in use or not, in the order made.
    std::vector<T> pools;
    /// Resource path of the template.
    std::string path;
};

}  // namespace game
