/*
 * Draws an image through two kept stages: triangles in the element's space, rebuilt when their key
 * changes, and the same triangles mapped to the screen, redone when the map or the triangles
 * change.
 */
#include "engine/ui/image.h"

namespace engine {

Rect Image::SpriteArea(const Rect& rect) const {
    // The height test avoids dividing by zero. A 64x64 sprite in a 200x100 rectangle gets a
    // centred 100x100 area.
    if (preserveAspect && sprite && sprite->pixelSize.y > 0)
        return FitAspect(rect, sprite->pixelSize.x / sprite->pixelSize.y);
    return rect;
}

UiMesh Image::BuildMesh(const Rect& rect) const {
    return BuildImageMesh(SpriteArea(rect),
                          {type, fillMethod, fillOrigin, fillAmount, fillClockwise}, drawColor());
}

Image::MeshKey Image::KeyFor(const Rect& rect) const {
    return {rect,
            sprite.get(),
            sprite ? sprite->pixelSize : Vector2{},
            preserveAspect,
            {type, fillMethod, fillOrigin, fillAmount, fillClockwise},
            drawColor()};
}

void Image::Draw(Painter& painter, const Affine2& toScreen, const Rect& rect) {
    Color c = drawColor();
    if (c.a <= 0) return;
    MeshKey key = KeyFor(rect);
    if (!hasMesh_ || !(key == meshKey_)) {
        mesh_ = BuildMesh(rect);
        meshKey_ = key;
        hasMesh_ = true;
        // The screen vertices were copied from the old mesh, so they are stale even if `toScreen`
        // is unchanged.
        hasScreen_ = false;
        ++meshBuilds_;
    }
    if (mesh_.indices.empty()) return;
    if (!hasScreen_ || !(screenMap_ == toScreen)) {
        screenVertices_ = mesh_.vertices;
        for (auto& v : screenVertices_) v.position = toScreen.Apply(v.position);
        // The whole sprite's size on screen, so vector art is rasterised for it (a fill only
        // cuts).
        Rect area = SpriteArea(rect);
        // Lengths ignore translation and rotation: a width of 50 under a scale of 2 gives 100.
        pixelSize_ = {toScreen.ApplyLinear({area.width, 0}).magnitude(),
                      toScreen.ApplyLinear({0, area.height}).magnitude()};
        screenMap_ = toScreen;
        hasScreen_ = true;
    }
    painter.DrawTriangles(sprite.get(), pixelSize_, screenVertices_, mesh_.indices);
}

}  // namespace engine
