#include "engine/render/draw_list.h"

#include <algorithm>
#include <numeric>

#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/world.h"

namespace engine {

void DrawList::Refresh(World& world) {
    if (built_ && findVersion_ == world.findVersion() &&
        layersVersion_ == SortingLayers::version() && KeysHold())
        return;
    Rebuild(world);
}

bool DrawList::KeysHold() const {
    for (size_t i = 0; i < live_.size(); ++i)
        if (live_[i]->sortingOrder != keys_[i].order ||
            live_[i]->sortingLayerID() != keys_[i].layerId)
            return false;
    return true;
}

void DrawList::Rebuild(World& world) {
    findVersion_ = world.findVersion();
    layersVersion_ = SortingLayers::version();
    live_.clear();
    keys_.clear();
    for (Renderer* r : world.BehavioursOfType<Renderer>())
        if (r->alive() && r->isActiveAndEnabled()) {
            live_.push_back(r);
            keys_.push_back({r->sortingLayerID(), r->sortingOrder});
        }

    std::vector<int> layerValues(live_.size());
    for (size_t i = 0; i < live_.size(); ++i)
        layerValues[i] = SortingLayers::GetLayerValueFromID(keys_[i].layerId);
    std::vector<size_t> byDrawing(live_.size());
    std::iota(byDrawing.begin(), byDrawing.end(), size_t{0});
    // Stable: equal layer and order keep listing order.
    std::stable_sort(byDrawing.begin(), byDrawing.end(), [&](size_t a, size_t b) {
        return layerValues[a] != layerValues[b] ? layerValues[a] < layerValues[b]
                                                : keys_[a].order < keys_[b].order;
    });
    sorted_.clear();
    for (size_t i : byDrawing) sorted_.push_back(live_[i]);
    built_ = true;
    ++builds_;
}

}  // namespace engine
