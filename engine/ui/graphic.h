#pragma once

#include "engine/core/math.h"
#include "engine/render/painter.h"
#include "engine/render/tint.h"
#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"
#include "engine/ui/affine.h"

namespace engine {

class RectTransform;

/// Something a canvas draws in its object's rectangle: an image or a text. With
/// `raycastTarget` it also takes the pointer, and blocks whatever lies below it.
class Graphic : public Behaviour, public Tint {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    /// A colour multiplied in while drawing, set by a button for its press feedback; it leaves
    /// `color` to the game and its animations.
    Color stateTint() const { return stateTint_; }
    void setStateTint(Color c) { stateTint_ = c; }
    /// The colour the graphic is drawn with.
    Color drawColor() const;

    RectTransform* rectTransform() const;

    /// Draws into the rectangle `rect` of the element's space, which `toScreen` maps to screen
    /// pixels (top-left origin).
    virtual void Draw(Painter& painter, const Affine2& toScreen, const Rect& rect) = 0;

    static void Fields(FieldList<Graphic>& f) {
        f("color", &Graphic::color)("raycastTarget", &Graphic::raycastTarget);
    }

private:
    Color stateTint_ = Color::white();
};

}  // namespace engine
