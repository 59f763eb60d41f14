#pragma once

#include <string>

#include "engine/api.h"
#include "tests/game/ui/panel_fixture.h"

namespace game::testing {

/// The panel fixture on the shipped content, in the default 540 x 960 window.
class ShippedPanelTest : public PanelTest {
protected:
    ShippedPanelTest() {
        engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
        engine::Screen::SetSize(540, 960);
    }

    /// The screen rectangle of a panel's child.
    engine::Rect ScreenRect(BaseUI& panel, const std::string& path) {
        return Child(panel, path).GetComponent<engine::RectTransform>()->screenRect();
    }

    /// Steps frames of 1/60 s until `done` holds; the seconds it took, or -1 after `limit`.
    template <class F>
    double StepUntil(F done, double limit = 5) {
        const double start = engine::Time::timeAsDouble();
        while (!done()) {
            if (engine::Time::timeAsDouble() - start > limit) return -1;
            engine.Step(1.0f / 60);
        }
        return engine::Time::timeAsDouble() - start;
    }
};

}  // namespace game::testing
