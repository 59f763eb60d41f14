/*
 * Keeps a number within a range and ties it to a fill, a handle and the pointer. A press or drag
 * becomes a fraction of the track in SetFromPointer, then a value in setNormalizedValue, and ends
 * in Set, which clamps, stores, shows and reports it. UpdateVisuals goes the other way, from value
 * to fraction to anchors, and both directions flip the fraction when the slider is reversed.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

namespace engine {

bool FromName(std::string_view name, SliderDirection& out) {
    if (name == "LeftToRight") return out = SliderDirection::LeftToRight, true;
    if (name == "RightToLeft") return out = SliderDirection::RightToLeft, true;
    if (name == "BottomToTop") return out = SliderDirection::BottomToTop, true;
    if (name == "TopToBottom") return out = SliderDirection::TopToBottom, true;
    return false;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

bool Slider::vertical() const {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

float Slider::Clamp(float value) const {
    // Sorting the limits allows minValue to be the larger one, which std::clamp would not accept.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    // The second clamp keeps rounding inside the range: in 0.5..2.5, a value of 2.5 rounds to 3
    // and is brought back to 2.
    if (wholeNumbers) value = std::clamp(std::round(value), std::ceil(lo), std::floor(hi));
    return value;
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;  // a NaN would stick: nothing compares with it
    float v = Clamp(value);
    bool changed = v != value_;
    value_ = v;
    // The visuals are updated before the listeners run, so they see a slider that already shows
    // the new value.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::setValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, a value of 7.5
    // gives 0.25.
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float fraction) {
    if (std::isnan(fraction)) return;
    setValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(fraction)));
}

void Slider::Awake() {
    // The value may have been filled in through Fields without passing Set, so it is brought into
    // range here, without calling listeners.
    value_ = std::isnan(value_) ? minValue : Clamp(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = vertical() ? 1 : 0;
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.get()) {
        auto* image = fill->GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            image->fillAmount = n;
        } else {
            set(fill->anchorMin, reversed() ? 1 - n : 0);
            set(fill->anchorMax, reversed() ? 1 : n);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed() ? 1 - n : n;
        set(handle->anchorMin, at);
        set(handle->anchorMax, at);
    }
}

RectTransform* Slider::Track() const {
    if (RectTransform* h = handleRect.get())
        if (RectTransform* p = h->parentRect()) return p;
    if (RectTransform* f = fillRect.get())
        if (RectTransform* p = f->parentRect()) return p;
    return GetComponent<RectTransform>();
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    RectTransform* track = Track();
    Affine2 m;
    if (!track || !track->LocalToScreen(m) || !m.invertible()) return;
    Vector2 p = m.Inverse().Apply(screenPoint);
    Rect r = track->rect();
    float length = vertical() ? r.height : r.width;
    if (length <= 0) return;
    // Subtracting the rectangle's origin allows for its pivot: on a 200 wide track starting at
    // -100, a point at -50 gives 0.25, or 0.75 when reversed. Points beyond the ends count as the
    // ends.
    float t = vertical() ? (p.y - r.y) / length : (p.x - r.x) / length;
    t = Mathf::Clamp01(t);
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (interactable) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (interactable) SetFromPointer(e.position);
}

}  // namespace engine
