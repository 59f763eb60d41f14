/*
 * Edits the table of layer pairs that meet, from code through Set or from settings through Load.
 * Load turns names and numbers into layers with ParseLayer and then only switches pairs off
 * through Set, so it narrows whatever the matrix held before. A faulty entry is logged and skipped
 * while the others still apply.
 */
#include "engine/physics/layer_matrix.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/layers.h"

namespace engine {
namespace {

// A layer written as a name or a number, or -1.
int ParseLayer(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        int64_t n = j.get<int64_t>();
        return n >= 0 && n < 32 ? static_cast<int>(n) : -1;
    }
    if (!j.is_string()) return -1;
    const std::string& s = j.get_ref<const std::string&>();
    if (int layer = Layers::NameToLayer(s); layer >= 0) return layer;
    // Names were tried first, so a layer named "7" wins over the number 7. The limit of two digits
    // keeps std::stoi within range; "07" gives 7 and "32" gives -1.
    if (!s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() <= 2) {
        int n = std::stoi(s);
        return n < 32 ? n : -1;
    }
    return -1;
}

}  // namespace

// Writes both rows, since Meet reads only the row of its first argument. Indices wrap to 0-31,
// which keeps the shifts and the array access in range: 33 acts as layer 1.
void LayerMatrix::Set(int a, int b, bool meet) {
    a &= 31;
    b &= 31;
    if (meet) {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    } else {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    }
}

void LayerMatrix::Load(const nlohmann::json& settings, std::string_view source) {
    if (!settings.is_object()) return;
    auto table = settings.find("collisions");
    if (table == settings.end()) return;
    std::string where(source);
    if (!table->is_object()) {
        Log::Error(where +
                   ": \"collisions\" is not a table of layer lists; every layer meets "
                   "every layer");
        return;
    }
    for (auto& [key, list] : table->items()) {
        int layer = ParseLayer(key);
        if (layer < 0) {
            Log::Error(where + ": collisions: unknown layer '" + key + "'; entry ignored");
            continue;
        }
        if (!list.is_array()) {
            Log::Error(where + ": collisions: '" + key +
                       "' is not a list of layers; entry ignored");
            continue;
        }
        uint32_t meets = 0;
        bool valid = true;
        for (auto& other : list) {
            int o = ParseLayer(other);
            if (o < 0) {
                Log::Error(where + ": collisions: '" + key + "' lists unknown layer " +
                           other.dump() + "; entry ignored");
                // One unknown layer drops the whole entry; applying the rest of the list would
                // switch off pairs that the faulty item may have meant to keep.
                valid = false;
                break;
            }
            meets |= 1u << o;
        }
        if (!valid) continue;
        // For key 8 with the list [0, 9], meets is 0x201, so layer 8 stops meeting the other 30
        // layers, itself included. An empty list leaves the layer meeting nothing.
        for (int o = 0; o < 32; ++o)
            if (!(meets & (1u << o))) Set(layer, o, false);
    }
}

}  // namespace engine
