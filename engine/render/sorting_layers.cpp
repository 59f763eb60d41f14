/*
 * Holds the current engine's sorting layers, where a layer's place in the table, not its id,
 * decides what it draws over. Entries read from content are filtered for form, then replace the
 * table through the same step as layers set from code, which keeps names and ids unique and
 * Default present. Each replacement also raises the version, which tells sorted lists that
 * positions may have moved.
 */
#include "engine/render/sorting_layers.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

std::vector<SortingLayer>& table() {
    return Engine::current().sortingLayers().layers;
}

uint64_t& tableVersion() {
    return Engine::current().sortingLayers().version;
}

}  // namespace

void SortingLayers::LoadFromContent() {
    auto text = Resources::Load<TextAsset>("ProjectSettings/sorting_layers");
    if (!text) return;
    // With exceptions turned off, malformed text gives a discarded value, which the check below
    // catches before the current table is touched.
    auto j = nlohmann::json::parse(text->text, nullptr, false);
    if (j.is_discarded() || !j.contains("layers") || !j["layers"].is_array()) {
        Log::Error("ProjectSettings/sorting_layers: not a valid layer table; using Default only");
        return;
    }
    std::vector<SortingLayer> layers;
    for (auto& entry : j["layers"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("id") || !entry["id"].is_number_integer()) {
            Log::Error("ProjectSettings/sorting_layers: bad entry " + entry.dump());
            continue;
        }
        layers.push_back({entry["name"].get<std::string>(), entry["id"].get<int>()});
    }
    Set(std::move(layers));
}

void SortingLayers::Set(std::vector<SortingLayer> layers) {
    std::vector<SortingLayer> clean;
    for (auto& layer : layers) {
        bool taken = false;
        for (auto& c : clean) taken = taken || c.id == layer.id || c.name == layer.name;
        if (taken) {
            Log::Error("sorting layers: '" + layer.name + "' repeats a name or id; skipped");
            continue;
        }
        clean.push_back(std::move(layer));
    }
    bool hasDefault = false;
    for (auto& c : clean) hasDefault = hasDefault || (c.id == 0 && c.name == "Default");
    // Default must pair that name with id 0, so entries holding just one of the two give way: Back
    // 0, Default 3, UI 5 becomes Default 0, UI 5.
    if (!hasDefault) {
        std::erase_if(clean,
                      [](const SortingLayer& c) { return c.id == 0 || c.name == "Default"; });
        clean.insert(clean.begin(), SortingLayer{"Default", 0});
    }
    table() = std::move(clean);
    ++tableVersion();
}

const std::vector<SortingLayer>& SortingLayers::layers() {
    return table();
}

uint64_t SortingLayers::version() {
    return tableVersion();
}

int SortingLayers::NameToID(std::string_view name) {
    for (auto& layer : table())
        if (layer.name == name) return layer.id;
    return -1;
}

std::string SortingLayers::IDToName(int id) {
    for (auto& layer : table())
        if (layer.id == id) return layer.name;
    return {};
}

int SortingLayers::GetLayerValueFromID(int id) {
    const auto& t = table();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].id == id) return static_cast<int>(i);
    // Ends after one more step, as Set keeps id 0 in the table: with Default 0 and UI 5, id 9
    // gives position 0.
    return GetLayerValueFromID(0);
}

}  // namespace engine
