#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"

namespace engine {

class Painter;
struct RenderView;

/// Something drawn in the world. Renderers draw by sorting layer, then `sortingOrder`, then
/// listing (creation) order; only enabled renderers on active objects draw.
class Renderer : public Behaviour {
public:
    int sortingOrder = 0;

    int sortingLayerID() const {
        if (!pendingLayerName_.empty()) ResolveLayer();
        return layerId_;
    }
    void setSortingLayerID(int id);
    /// The layer's name ("Default" unless set).
    std::string sortingLayerName() const;
    /// An unknown name logs once and draws on Default.
    void setSortingLayerName(std::string name);

    /// Draws this renderer; the render system calls it in drawing order.
    virtual void Draw(Painter& painter, const RenderView& view) = 0;
    /// Advances what moves on its own (particles, trails), after the frame's tweens.
    virtual void Animate(float /*dt*/) {}

    static void Fields(FieldList<Renderer>& f) {
        f("sortingLayerName", &Renderer::pendingLayerName_)("sortingLayerID", &Renderer::layerId_)(
            "sortingOrder", &Renderer::sortingOrder);
    }

private:
    void ResolveLayer() const;

    mutable int layerId_ = 0;
    // A name read from content, turned into an id when first needed.
    mutable std::string pendingLayerName_;
};

}  // namespace engine
