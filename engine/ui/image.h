#pragma once

#include <memory>

#include "engine/assets/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_mesh.h"

namespace engine {

/// A sprite (or, with none, a plain colour) stretched over the element's rectangle, or the part
/// of it that a fill leaves (progress bars, cool-down rings).
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    /// In content "imageType" ("type" names the component).
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Where the fill starts; see `ImageFill`.
    int fillOrigin = 0;
    /// 0..1, for a filled image.
    float fillAmount = 1;
    bool fillClockwise = true;
    /// Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;

    /// The triangles this image draws in its element's space (y up).
    UiMesh BuildMesh(const Rect& rect) const;
    /// Draws the image, building its triangles again only when its rectangle, sprite, colour,
    /// type or fill has changed (and mapping them to the screen again only when it moved).
    void Draw(Painter& painter, const Affine2& toScreen, const Rect& rect) override;
    /// How many times `Draw` has built the triangles (it keeps the last ones otherwise).
    int meshBuilds() const { return meshBuilds_; }

    static void Fields(FieldList<Image>& f) {
        f("sprite", &Image::sprite)("imageType", &Image::type)("fillMethod", &Image::fillMethod)(
            "fillOrigin", &Image::fillOrigin)("fillAmount", &Image::fillAmount)(
            "fillClockwise", &Image::fillClockwise)("preserveAspect", &Image::preserveAspect);
    }

private:
    /// Everything the kept triangles depend on.
    struct MeshKey {
        Rect rect;
        const Sprite* sprite = nullptr;
        Vector2 spritePixels;
        bool preserveAspect = false;
        ImageFill fill;
        Color color;
        bool operator==(const MeshKey&) const = default;
    };
    MeshKey KeyFor(const Rect& rect) const;
    // The area the whole sprite covers: the rectangle, or its centred fit.
    Rect SpriteArea(const Rect& rect) const;

    bool hasMesh_ = false;
    MeshKey meshKey_;
    UiMesh mesh_;
    // The triangles on screen and the sprite's size there, for `screenMap_`.
    bool hasScreen_ = false;
    Affine2 screenMap_;
    std::vector<Vertex> screenVertices_;
    Vector2 pixelSize_;
    int meshBuilds_ = 0;
};

}  // namespace engine
