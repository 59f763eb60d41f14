#pragma once

#include <string_view>

#include "engine/scene/field_reader.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

/// Which way a slider's value grows on screen.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
bool FromName(std::string_view name, SliderDirection& out);

/// A value between `minValue` and `maxValue`, shown by a fill and a handle and set by a press
/// or a drag along the track. The track is the handle's parent (else the fill's, else the
/// slider itself). A filled `Image` on the fill shows the value by its fill amount; any other
/// fill is stretched by its anchors. The handle is anchored at the value.
class Slider : public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    /// Rounds every value to a whole number.
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    /// Called with the new value whenever it changes.
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps (and rounds) the value, shows it, and calls the listeners when it changed.
    void setValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    bool handlesPress() const override { return true; }
    bool handlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

    void Awake() override;
    void LateUpdate() override { UpdateVisuals(); }
    /// Moves the fill and handle to the value.
    void UpdateVisuals();

    static void Fields(FieldList<Slider>& f) {
        f("minValue", &Slider::minValue)("maxValue", &Slider::maxValue)(
            "wholeNumbers", &Slider::wholeNumbers)("value", &Slider::value_)(
            "interactable", &Slider::interactable)("direction", &Slider::direction)(
            "fillRect", &Slider::fillRect)("handleRect", &Slider::handleRect);
    }

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(Vector2 screenPoint);
    RectTransform* Track() const;
    bool reversed() const;
    bool vertical() const;

    float value_ = 0;
};

}  // namespace engine
