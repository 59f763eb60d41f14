/*
 * Maps layer numbers 0 to 31 to names. Lookups and changes go through the current engine's own
 * table, so an engine must exist first. Loading overlays the built-in names entry by entry, so
 * layers the content leaves out keep theirs.
 */
#include "engine/scene/layers.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

std::array<std::string, 32>& names() {
    return Engine::current().layers().names;
}

}  // namespace

LayerTable::LayerTable() {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

// Unnamed slots are skipped, so an empty query gives -1. When two layers share a name, the lower
// number wins.
int Layers::NameToLayer(std::string_view name) {
    auto& n = names();
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return names()[layer];
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[layer] = std::move(name);
}

// With the built-in names, Water and UI give 16 | 32 = 48.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> layerNames) {
    uint32_t mask = 0;
    for (auto name : layerNames) mask |= Mask(NameToLayer(name));
    return mask;
}

void Layers::LoadFromContent() {
    auto text = Resources::Load<TextAsset>("ProjectSettings/layers");
    if (!text) return;
    auto j = nlohmann::json::parse(text->text, nullptr, false);
    if (j.is_discarded() || !j.contains("layers") || !j["layers"].is_object()) {
        Log::Error("ProjectSettings/layers: not a valid layer table; using the default names");
        return;
    }
    for (auto& [key, value] : j["layers"].items()) {
        // stoi throws on a key that is no number; layer then stays -1 and the range check rejects
        // the entry.
        int layer = -1;
        try {
            layer = std::stoi(key);
        } catch (...) {
        }
        if (layer < 0 || layer > 31 || !value.is_string()) {
            Log::Error("ProjectSettings/layers: bad entry '" + key + "'");
            continue;
        }
        SetName(layer, value.get<std::string>());
    }
}

}  // namespace engine
