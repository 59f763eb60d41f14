#include "game/board/remain_line.h"

namespace game {

namespace {

constexpr float kHalfWidth = 8;

}  // namespace

void RemainLine::Start() {
    line = GetComponent<engine::LineRenderer>();
    if (engine::Camera* camera = engine::Camera::main()) {
        // Exact sizes only: these are the two camera set-ups the line was placed for.
        if (camera->orthographicSize == 5)
            transform().setPosition({0, 5.8f, 0});
        else if (camera->orthographicSize == 6)
            transform().setPosition({0, 6.7f, 0});
    }
    ResetLine();
}

void RemainLine::UpdateLine(float step) {
    if (!line) return;
    const float y = transform().position().y;
    line->SetPositions({{step * 0.5f - kHalfWidth, y, 0}, {kHalfWidth - step * 0.5f, y, 0}});
}

void RemainLine::ResetLine() {
    if (!line) return;
    const float y = transform().position().y;
    line->SetPositions({{-kHalfWidth, y, 0}, {kHalfWidth, y, 0}});
}

}  // namespace game
