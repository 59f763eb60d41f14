#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Renderer;
class World;

/// The renderers that take part in a frame (enabled, on an active object), kept from frame to
/// frame in listing order and in drawing order: by sorting layer, then `sortingOrder`, then
/// listing order. `Refresh` rebuilds them only when the world's search version or the sorting
/// layer table moved on, or a renderer's layer or order is no longer what it was sorted by;
/// otherwise it looks at each renderer's two sort keys and sorts nothing.
class DrawList {
public:
    /// Brings both lists up to date with `world`. The lists stay valid until the world's
    /// search version changes (a renderer destroyed, disabled, deactivated...).
    void Refresh(World& world);

    /// Renderers that take part, in listing order.
    const std::vector<Renderer*>& live() const { return live_; }
    /// The same renderers in drawing order, back to front.
    const std::vector<Renderer*>& sorted() const { return sorted_; }
    /// How many times the lists were built, to see that an unchanged world is not sorted again.
    long long builds() const { return builds_; }

private:
    // What a renderer was sorted by, in listing order.
    struct Keys {
        int layerId;
        int order;
    };
    bool KeysHold() const;
    void Rebuild(World& world);

    bool built_ = false;
    uint64_t findVersion_ = 0;
    uint64_t layersVersion_ = 0;
    std::vector<Renderer*> live_;
    std::vector<Keys> keys_;
    std::vector<Renderer*> sorted_;
    long long builds_ = 0;
};

}  // namespace engine
