/*
 * Builds an image's triangles in element space, then maps them to screen pixels and hands them to
 * the painter with the uncut sprite's size on screen.
 */
#include "engine/ui/image.h"

namespace engine {

UiMesh Image::BuildMesh(const Rect& rect) const {
    Rect area = rect;
    // The height test guards the division; without a sprite the colour covers the whole rectangle.
    if (preserveAspect && sprite && sprite->pixelSize.y > 0)
        area = FitAspect(rect, sprite->pixelSize.x / sprite->pixelSize.y);
    return BuildImageMesh(area, {type, fillMethod, fillOrigin, fillAmount, fillClockwise},
                          drawColor());
}

void Image::Draw(Painter& painter, const Affine2& toScreen, const Rect& rect) {
    Color c = drawColor();
    if (c.a <= 0) return;
    UiMesh mesh = BuildMesh(rect);
    if (mesh.indices.empty()) return;
    for (auto& v : mesh.vertices) v.position = toScreen.Apply(v.position);
    // The whole sprite's size on screen, so vector art is rasterised for it (a fill only cuts).
    Rect area = preserveAspect && sprite && sprite->pixelSize.y > 0
                    ? FitAspect(rect, sprite->pixelSize.x / sprite->pixelSize.y)
                    : rect;
    // ApplyLinear leaves out the translation, so these are pure edge lengths and stay right when
    // the element is rotated.
    Vector2 pixelSize{toScreen.ApplyLinear({area.width, 0}).magnitude(),
                      toScreen.ApplyLinear({0, area.height}).magnitude()};
    painter.DrawTriangles(sprite.get(), pixelSize, mesh.vertices, mesh.indices);
}

}  // namespace engine
