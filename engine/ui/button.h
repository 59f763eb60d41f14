#pragma once

#include <string_view>

#include "engine/scene/field_reader.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {

/// How a button shows that it is held down.
enum class Transition { None, ColorTint, Scale };
bool FromName(std::string_view name, Transition& out);

/// A button: a press and a release over it run `onClick`. While held it tints its graphic or
/// shrinks; when not interactable it takes presses (so nothing below gets them) but never
/// clicks, and shows `disabledColor`.
class Button : public PointerHandler {
public:
    UiEvent<> onClick;
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// The scale while held, for `Transition::Scale`.
    float pressedScale = 0.9f;
    /// The graphic that shows the press; the object's own graphic when not given.
    Ref<Graphic> targetGraphic;

    bool isPressed() const { return pressed_; }

    bool handlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyState(); }

    static void Fields(FieldList<Button>& f) {
        f("interactable", &Button::interactable)("transition", &Button::transition)(
            "pressedColor", &Button::pressedColor)("disabledColor", &Button::disabledColor)(
            "pressedScale", &Button::pressedScale)("targetGraphic", &Button::targetGraphic);
    }

private:
    void SetPressed(bool pressed);
    void ApplyState();

    bool pressed_ = false;
    float appliedScale_ = 1;  // the press scale now multiplied into the transform
};

}  // namespace engine
