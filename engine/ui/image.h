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
    void Draw(Painter& painter, const Affine2& toScreen, const Rect& rect) override;

    static void Fields(FieldList<Image>& f) {
        f("sprite", &Image::sprite)("imageType", &Image::type)("fillMethod", &Image::fillMethod)(
            "fillOrigin", &Image::fillOrigin)("fillAmount", &Image::fillAmount)(
            "fillClockwise", &Image::fillClockwise)("preserveAspect", &Image::preserveAspect);
    }
};

}  // namespace engine
