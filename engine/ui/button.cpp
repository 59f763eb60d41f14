#include "engine/ui/button.h"

#include "engine/scene/game_object.h"

namespace engine {

bool FromName(std::string_view name, Transition& out) {
    if (name == "None") return out = Transition::None, true;
    if (name == "ColorTint") return out = Transition::ColorTint, true;
    if (name == "Scale") return out = Transition::Scale, true;
    return false;
}

void Button::Awake() {
    ApplyState();
}

void Button::OnDisable() {
    SetPressed(false);
}

void Button::OnPointerDown(const PointerEvent&) {
    if (interactable) SetPressed(true);
}

void Button::OnPointerUp(const PointerEvent&) {
    SetPressed(false);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    ApplyState();
}

void Button::ApplyState() {
    // The graphic may be added after the button.
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint) {
        g->setStateTint(!interactable ? disabledColor : pressed_ ? pressedColor : Color::white());
    }
    // The press scale is multiplied in and divided out again, so that a tween or animation
    // running on the scale meanwhile keeps its effect.
    float wanted =
        transition == Transition::Scale && pressed_ && pressedScale > 0 ? pressedScale : 1.0f;
    if (wanted != appliedScale_ && alive()) {
        Vector3 s = transform().localScale();
        float k = wanted / appliedScale_;
        transform().setLocalScale({s.x * k, s.y * k, s.z});
        appliedScale_ = wanted;
    }
}

}  // namespace engine
