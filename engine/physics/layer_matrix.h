#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Which of the 32 layers meet for contacts; symmetric, and every pair meets by default.
///
/// Content gives it as the "collisions" table of ProjectSettings/layers: each key is a layer
/// (name or number) that meets only the layers in its list. Layers without a key meet every
/// layer; two layers meet unless the list of either one leaves the other out.
class LayerMatrix {
public:
    LayerMatrix() { masks_.fill(0xffffffffu); }

    bool Meet(int a, int b) const { return (masks_[a & 31] >> (b & 31)) & 1u; }
    void Set(int a, int b, bool meet);
    /// The layers that meet `layer`, as a mask.
    uint32_t mask(int layer) const { return masks_[layer & 31]; }

    /// Applies the "collisions" table of a layer settings document, if it has one; faulty
    /// entries are logged and left out.
    void Load(const nlohmann::json& settings, std::string_view source);

private:
    std::array<uint32_t, 32> masks_;
};

}  // namespace engine
