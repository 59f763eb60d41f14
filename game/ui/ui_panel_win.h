#pragma once

#include <cstdint>
#include <vector>

#include "engine/api.h"
#include "game/ui/base_ui.h"

namespace game {

/// The dialog of a won level: the stars earned light one by one while the score counts up to
/// the final score; every button leads to the map.
class UIPanelWin : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Points the counter climbs by each step, and the time a step takes.
    static constexpr int32_t kScoreStep = 200;
    static constexpr float kStepSeconds = 0.02f;
    /// Time between two stars of the star display.
    static constexpr float kStarSeconds = 1;
    /// The mark after the third star: no score reaches it.
    static constexpr int32_t kNoMark = 9999999;

    /// Wires map, next and restart (each to the map) and sets the first mark to the first star's
    /// threshold.
    void Init() override;
    /// Shows the dialog with the opened level, and starts the star display and the score count
    /// afresh.
    void Show() override;

    /// Lights the earned stars one a second, each with its sound.
    engine::Coroutine showStars();
    /// Counts the shown score up to the final score; a star lights as the count reaches its
    /// threshold, only when the final score reaches it too.
    engine::Coroutine showScore();
    void gotoMap();

    /// The three stars of the dialog, lit when shown (set in the template).
    std::vector<engine::Ref<engine::GameObject>> _stars;
    /// The score at which the next star may light during the count.
    int32_t scoreNumber = 0;

private:
    void HideStars();
    void ShowStar(size_t index);
    // The star tests of the count on a value no higher than the final score.
    void TestStars(int32_t value);
    void LightStar(size_t index, int32_t nextMark, int32_t value);
    void SetScoreText(int32_t value);
};

}  // namespace game
