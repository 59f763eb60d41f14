#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/sprite.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/tint.h"

namespace engine {

/// How a sprite fills its renderer; only the plain stretch of the whole image for now.
enum class SpriteDrawMode { Simple };
bool FromName(std::string_view name, SpriteDrawMode& out);

/// Draws one sprite at the object's place: its world size times the world scale, turned by the
/// object's rotation about z, tinted by `color`.
class SpriteRenderer : public Renderer, public Tint {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    /// The drawn size in world units (zero without a sprite).
    Vector2 size() const;

    void Draw(Painter& painter, const RenderView& view) override;

    static void Fields(FieldList<SpriteRenderer>& f) {
        f("sprite", &SpriteRenderer::sprite)("color", &SpriteRenderer::color)(
            "flipX", &SpriteRenderer::flipX)("flipY", &SpriteRenderer::flipY)(
            "drawMode", &SpriteRenderer::drawMode);
    }
};

}  // namespace engine
