#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The names of the 32 object layers in one engine; a new engine starts from the built-in
/// names and reads the content's.
struct LayerTable {
    LayerTable();
    std::array<std::string, 32> names;
};

/// The 32 object layers and their names in the current engine ("ProjectSettings/layers").
/// Needs an engine for the names, as `Time` does; `Mask` needs none.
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
