/*
 * Keeps a renderer's sorting layer as an id; a name set from code or read from content waits until
 * the id is first asked for.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/world.h"

namespace engine {

void Renderer::ResolveLayer() const {
    int id = SortingLayers::NameToID(pendingLayerName_);
    if (id < 0) {
        if (!Engine::exists() ||
            Engine::current().world().FirstReport("sorting layer|" + pendingLayerName_))
            Log::Error("renderer on '" + name() + "': no sorting layer named '" +
                       pendingLayerName_ + "'; drawing on Default");
        id = 0;
    }
    layerId_ = id;
    pendingLayerName_.clear();
}

void Renderer::setSortingLayerID(int id) {
    // A name still waiting would be resolved at the next read and replace this id.
    pendingLayerName_.clear();
    layerId_ = id;
}

std::string Renderer::sortingLayerName() const {
    std::string name = SortingLayers::IDToName(sortingLayerID());
    return name.empty() ? "Default" : name;
}

void Renderer::setSortingLayerName(std::string name) {
    // An empty string means no name is waiting, so storing it would leave the old id in place.
    pendingLayerName_ = name.empty() ? "Default" : std::move(name);
}

}  // namespace engine
