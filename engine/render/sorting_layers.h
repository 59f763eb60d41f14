#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A named band of drawing; layers draw in table order, back to front.
struct SortingLayer {
    std::string name;
    int id = 0;
};

/// The table of sorting layers ("ProjectSettings/sorting_layers": { "layers": [{ "name", "id" }]
/// }). "Default" (id 0) is always present.
class SortingLayers {
public:
    /// Reads the table from content; a missing file keeps the current table.
    static void LoadFromContent();
    static void Set(std::vector<SortingLayer> layers);
    static const std::vector<SortingLayer>& layers();

    /// The id of a named layer, or -1 when there is none.
    static int NameToID(std::string_view name);
    /// The name of a layer id, or "" when there is none.
    static std::string IDToName(int id);
    /// Where a layer id draws: its position in the table (unknown ids draw with Default).
    static int GetLayerValueFromID(int id);
};

}  // namespace engine
