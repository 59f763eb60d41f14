#pragma once

#include "engine/api.h"

namespace testing_support {

/// A touch pressed and released on the centre of an interface element, a frame each.
inline void TapElement(engine::Engine& engine, engine::GameObject& element,
                       float dt = 1.0f / 60.0f) {
    const engine::Rect r = element.GetComponent<engine::RectTransform>()->screenRect();
    // Screen rectangles run from the top; touches from the bottom.
    const engine::Vector2 at{r.x + r.width / 2, engine::Screen::height() - (r.y + r.height / 2)};
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
    engine.Step(dt);
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
    engine.Step(dt);
}

}  // namespace testing_support
