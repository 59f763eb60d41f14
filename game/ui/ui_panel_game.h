#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/api.h"
#include "game/levels/boost_type.h"
#include "game/ui/base_ui.h"

namespace game {

class PowerItem;

/// The heads-up display over the playfield: score, the progress bar with its three stars and
/// the star that flies to them, the target display, the boost buttons with their charges, the
/// pause button and the power buttons.
///
/// The panel is made when the game scene is entered, which may be before the board has read
/// its level: everything that depends on the level (the star thresholds, the powers offered) is
/// read again once the board is built.
class UIPanelGame : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Once per game scene: bar and marks, boost marks, power buttons, the five buttons wired,
    /// the flying star hidden; unless the board stands already, listens for it being built.
    void Init() override;
    /// The base show, then the next star award waits for the first threshold.
    void Show() override;
    /// Score, target slots, star awards, bar, boost charges, power buttons, in that order.
    void UpDate() override;
    void Clear() override;
    void OnDestroy() override;

    /// A boost button: arms a boost with charges, offers one without in the shop; only while
    /// playing or at the start, and never while the ball in the catapult carries a power.
    void OnClickBtnBoost(BoostType boostType);
    void onClickPauseGame();

    void initprepareStars();
    void initCheck();
    void InitPowerItem();
    void showTargetIcon();
    void updateShowStars();
    void updateSliderValue();
    void updataBoostLamb();
    void updatePowerItem();
    engine::Coroutine moveStarToTarget(int index);

    /// A star to award: its index and the score at which the next award plays.
    struct StarAward {
        int index;
        float next;
        bool operator==(const StarAward&) const = default;
    };
    /// The award a refresh at score `s` makes with the thresholds and the current `soundScore`;
    /// only the highest threshold reached is awarded.
    static std::optional<StarAward> StarAwardFor(float s, const std::array<int32_t, 3>& t,
                                                 float soundScore);
    /// Where a threshold's mark sits on a bar `width` wide, from its centre.
    static float StarMarkX(int32_t threshold, int32_t t3, float width);
    /// The bar's value for the score; 0 when there is no third threshold.
    static float SliderValue(float score, int32_t t3);

    /// The star icons of the bar, first to third threshold.
    std::vector<engine::Ref<engine::GameObject>> stars;
    /// The check and add marks of the colour ball, aim and extra switch balls boost buttons.
    std::vector<engine::Ref<engine::GameObject>> checks;
    std::vector<engine::Ref<engine::GameObject>> adds;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::GameObject> star;
    std::vector<engine::Ref<PowerItem>> powerItems;
    float soundScore = 0;

    /// The score no star award reaches.
    static constexpr float kNoMoreStars = 999999;
    /// The flying star: its wait before it flies, its speed and the distance at which it has
    /// arrived, in widths of the canvas per second and widths: it crosses the screen in about
    /// a second on any screen.
    static constexpr float kStarWait = 0.8f;
    static constexpr float kStarSpeed = 1.2f;
    static constexpr float kStarArrival = 0.05f;

private:
    /// The level is read: the marks, the next award and the powers offered follow it.
    void OnBoardBuilt();
    std::array<int32_t, 3> Thresholds() const;
    // The canvas's width in the units of the star's position.
    float CanvasWidth() const;

    // True once the board has read the level this panel shows.
    bool levelRead = false;
    engine::Subscription boardBuilt;
};

}  // namespace game
