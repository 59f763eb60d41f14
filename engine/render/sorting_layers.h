#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A named band of drawing; layers draw in table order, back to front.
struct SortingLayer {
    std::string name;
    int id = 0;
};

/// The sorting layers of one engine, in drawing order; a new engine starts with "Default" only
/// and reads the content's table.
struct SortingLayerTable {
    std::vector<SortingLayer> layers{{"Default", 0}};
    /// Counts changes of `layers` (made through `SortingLayers::Set`), so sorted lists know
    /// when to sort again.
    uint64_t version = 0;
};

/// The current engine's table of sorting layers ("ProjectSettings/sorting_layers":
/// { "layers": [{ "name", "id" }] }). "Default" (id 0) is always present. Needs an engine, as
/// `Time` does.
class SortingLayers {
public:
    /// Reads the table from content; a missing file keeps the current table.
    static void LoadFromContent();
    static void Set(std::vector<SortingLayer> layers);
    static const std::vector<SortingLayer>& layers();
    /// Changes whenever the table does.
    static uint64_t version();

    /// The id of a named layer, or -1 when there is none.
    static int NameToID(std::string_view name);
    /// The name of a layer id, or "" when there is none.
    static std::string IDToName(int id);
    /// Where a layer id draws: its position in the table (unknown ids draw with Default).
    static int GetLayerValueFromID(int id);
};

}  // namespace engine
