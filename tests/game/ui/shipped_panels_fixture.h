#pragma once

#include <string>

#include "engine/api.h"
#include "tests/game/ui/panel_fixture.h"
#include "tests/support/step_until.h"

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
        return testing_support::StepUntil(engine, done, limit);
    }
};

}  // namespace game::testing
