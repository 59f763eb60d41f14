#pragma once

#include <cstdint>
#include <memory>

#include "engine/api.h"
#include "game/ui/base_ui.h"

namespace game {

/// The life shop: refills the lives for `CostIfRefill` gems or for a rewarded video, draws one
/// heart per life and counts down to the next one.
class UIPanelMenuLifeShop : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    static constexpr const char* kNextLifeText = "Next life in";

    /// Wires close, the refill and the video, and finds the countdown text.
    void Init() override;
    /// Shows the price and the hearts of the lives held.
    void Show() override;
    /// The countdown while lives are missing, and a heart for each life regained.
    void Update() override;
    /// Fills the first `number` hearts; the rest keep their picture.
    void updateLifeNumber(int number);
    /// Spends `Cost()` gems for full lives and hides the shop. With too few gems the gem shop
    /// opens above; with full lives nothing is sold.
    void BuyLife();
    /// Asks for a rewarded video that refills the lives.
    void ShowAds(int type);
    /// The video's outcome: watched shows the life reward, refills and hides the shop.
    void showSuccesfull(bool issuccesfull);

    /// The refill's price: the scene's `CostIfRefill`, or its default without the scene object.
    static int32_t Cost();

    engine::Ref<engine::Text> text_time;
    /// How many hearts are drawn full.
    int life_number = 0;
    std::shared_ptr<engine::Sprite> life_sprite_gray;
    std::shared_ptr<engine::Sprite> life_sprite_pink;

private:
    void ShowPrice();
    void ShowCountdown();
    /// Gives every heart under "heatrs" from `first` on the picture `sprite`.
    void PaintHearts(int first, int last, const std::shared_ptr<engine::Sprite>& sprite);
};

}  // namespace game
