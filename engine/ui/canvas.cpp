/*
 * Turns the canvas settings and the screen size into one scale factor, and from it the canvas size
 * and the map to screen pixels. The size divides the screen by that factor and the overlay map
 * multiplies it back, so both have to use the same value. World-space canvases bypass the scale
 * and are projected through the main camera. Root lookups rely on the `RectTransform` when there
 * is one, and climb the parents otherwise.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// An unknown name returns false and leaves `out` untouched, so the caller's value stands.
bool FromName(std::string_view name, RenderMode& out) {
    if (name == "ScreenSpaceOverlay" || name == "Overlay")
        return out = RenderMode::ScreenSpaceOverlay, true;
    if (name == "WorldSpace") return out = RenderMode::WorldSpace, true;
    return false;
}

bool FromName(std::string_view name, ScreenMatchMode& out) {
    if (name == "MatchWidthOrHeight") return out = ScreenMatchMode::MatchWidthOrHeight, true;
    if (name == "Expand") return out = ScreenMatchMode::Expand, true;
    return false;
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    int width = Screen::width(), height = Screen::height();
    // The memo's key holds every input of the formula below; a new input has to join it, or a
    // stale scale is returned.
    if (scale_.width == width && scale_.height == height &&
        scale_.reference == referenceResolution && scale_.mode == screenMatchMode &&
        scale_.match == matchWidthOrHeight)
        return scale_.scale;
    float w = static_cast<float>(width), h = static_cast<float>(height);
    float scale = 1;
    // With a zero or negative size the logarithms have no usable result, so the scale stays 1 and
    // `size` can still divide by it.
    if (referenceResolution.x > 0 && referenceResolution.y > 0 && w > 0 && h > 0) {
        // Blending in log space keeps a half as wide, twice as tall screen at a scale of
        // exactly 1.
        float logWidth = std::log2(w / referenceResolution.x);
        float logHeight = std::log2(h / referenceResolution.y);
        if (screenMatchMode == ScreenMatchMode::Expand) {
            scale = std::exp2(std::min(logWidth, logHeight));
        } else {
            float match = Mathf::Clamp01(matchWidthOrHeight);
            // On a screen wider than the reference, matching the width would push the
            // reference's height (the panels laid out on it) off the top and bottom: the height
            // decides there.
            if (logWidth > logHeight) match = 1;
            // With a 1080x1920 reference on a 2160x1920 screen the logs are 1 and 0; match 1 gives
            // scale 1, where match 0 would give 2 and leave only 960 units of height.
            scale = std::exp2(logWidth + (logHeight - logWidth) * match);
        }
    }
    scale_ = {width, height, referenceResolution, screenMatchMode, matchWidthOrHeight, scale};
    return scale;
}

Vector2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) {
        auto* rt = rectTransform();
        return rt ? rt->sizeDelta : Vector2{};
    }
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    if (RectTransform* rt = rectTransform()) return !rt->canvasAbove();
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    if (RectTransform* rt = rectTransform()) {
        Canvas* above = rt->canvasAbove();
        return above ? *above : *this;
    }
    // Each canvas found replaces the last, so the outermost wins.
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return *root;
}

bool Canvas::CanvasToScreen(Affine2& out) {
    float screenHeight = static_cast<float>(Screen::height());
    auto* rt = rectTransform();
    Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        float s = scaleFactor();
        Vector2 sz = size();
        // The negative scale flips y up to y down. A centred pivot on a 1080x1920 screen puts the
        // origin at pixel (540, 960).
        out = {s, 0, 0, -s, sz.x * pivot.x * s, screenHeight - sz.y * pivot.y * s};
        return true;
    }
    Camera* camera = Camera::main();
    if (!camera) return false;
    auto toScreen = [&](Vector2 p) {
        Vector3 s = camera->WorldToScreenPoint(transform().TransformPoint(Vector3(p)));
        return Vector2{s.x, screenHeight - s.y};
    };
    // Three projected points fix the whole map, so it stays affine: perspective narrowing across
    // the canvas would not be carried.
    out = Affine2::FromPoints(toScreen({0, 0}), toScreen({1, 0}), toScreen({0, 1}));
    return true;
}

void Canvas::Awake() {
    if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
