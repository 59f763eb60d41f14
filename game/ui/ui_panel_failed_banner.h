#pragma once

#include <cstdint>

#include "game/ui/base_ui.h"

namespace game {

/// The offer when a level ran out of moves: more moves for gems, or for a rewarded video;
/// closing it gives the level up.
class UIPanelFailedBanner : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Wires close, buy and video, and prices the buy button with what it charges.
    void Init() override;
    /// Shows the banner and plays the banner sound on the interface channel.
    void Show() override;
    /// Too few gems: the gem shop opens over the banner, which stays. Otherwise the price is
    /// paid, the moves are added, play resumes after a moment and the banner closes.
    void OnClickBtnBuyBall();
    /// Asks the advert manager for a rewarded video that continues the level.
    void OnClickBtnReward();
    /// The video's outcome: watched continues the level and closes the banner; anything else
    /// leaves the banner as it is.
    void showAdsCallback(bool result);

    /// The gems the continue costs and the moves it gives: the scene's constants, else their
    /// defaults.
    static int32_t Cost();
    static int32_t ExtraMoves();

private:
    void ShowPrice();
};

}  // namespace game
