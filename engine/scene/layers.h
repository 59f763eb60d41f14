#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The 32 object layers and their names ("ProjectSettings/layers").
class Layers {
public:
    /// The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, empty when it has none.
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    /// Reads the names from the content's "ProjectSettings/layers"; keeps the defaults on faults.
    static void LoadFromContent();
    /// A mask of the named layers (unknown names are ignored).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// The mask of one layer; 0 (no layer) for a number outside 0..31, such as the -1 of an
    /// unknown name.
    static constexpr uint32_t Mask(int layer) {
        return layer >= 0 && layer < 32 ? 1u << layer : 0u;
    }
};

}  // namespace engine
