#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"
#include "engine/ui/affine.h"

namespace engine {

class RectTransform;

/// Where a canvas lives: laid over the screen, or placed in the world like any object.
enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
bool FromName(std::string_view name, RenderMode& out);

/// How an overlay canvas scales its reference resolution to the screen.
enum class ScreenMatchMode {
    /// By the width, the height or a blend (`matchWidthOrHeight`).
    MatchWidthOrHeight,
    /// By whichever keeps the whole reference area on screen.
    Expand
};
bool FromName(std::string_view name, ScreenMatchMode& out);

/// The root of a user interface.
///
/// A screen overlay canvas covers the screen; its units are those of `referenceResolution`,
/// scaled to the screen by matching its width (`matchWidthOrHeight` 0), its height (1) or a
/// blend between them; or, with `ScreenMatchMode::Expand`, by whichever of the two keeps the
/// whole reference area on screen. On a screen wider than the reference the height is matched
/// whatever `matchWidthOrHeight` says, so that the panels laid out on the reference stay on it. A
/// world-space canvas takes its size from its `RectTransform` and is placed by its transform (a
/// scale of 0.01 makes 100 canvas units one world unit); it is drawn through the main camera and
/// does not take the pointer (floating texts must not block play).
///
/// Overlay canvases draw above world-space ones; within each kind, by `sortingOrder`, then
/// listing order. A canvas below another canvas is part of that one (its settings are ignored).
class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 scales by the width, 1 by the height; between, a blend (in log space). Screens wider
    /// than the reference always scale by the height.
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    /// Screen pixels per canvas unit (overlay); 1 for world-space canvases.
    float scaleFactor() const;
    /// The canvas's size in its own units: the screen over the scale factor for an overlay.
    Vector2 size() const;
    /// True when no canvas sits above this one.
    bool isRootCanvas() const;
    /// The outermost canvas this one belongs to (itself when it is a root).
    Canvas& rootCanvas();
    /// The canvas's own `RectTransform` (null only before it wakes).
    RectTransform* rectTransform() const;

    /// The map from this root canvas's space (its pivot at the origin, y up) to screen pixels
    /// (top-left origin, y down). False when it cannot be placed: a world-space canvas with no
    /// main camera.
    bool CanvasToScreen(Affine2& out);

    /// Gives the object a `RectTransform` when it has none.
    void Awake() override;

    static void Fields(FieldList<Canvas>& f) {
        f("renderMode", &Canvas::renderMode)("referenceResolution", &Canvas::referenceResolution)(
            "screenMatchMode", &Canvas::screenMatchMode)(
            "matchWidthOrHeight", &Canvas::matchWidthOrHeight)("sortingOrder",
                                                               &Canvas::sortingOrder);
    }

private:
    // The last scale worked out, with what it was worked out from (logarithms are not free).
    struct ScaleMemo {
        int width = 0, height = 0;
        Vector2 reference;
        ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
        float match = 0;
        float scale = 1;
    };
    mutable ScaleMemo scale_;
};

}  // namespace engine
