#pragma once

#include <optional>
#include <string>

#include "engine/api.h"
#include "game/ui/base_ui.h"

namespace game {

/// The gem shop: a free item paid by watching a rewarded video, and four packs bought through
/// the store. A pack grants the number printed on it.
class UIPanelMenuGemShop : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Gems the rewarded video of the first item gives.
    static constexpr int kVideoGems = 10;

    /// Wires close, the video item and the four packs.
    void Init() override;
    /// Shows the gems the player holds.
    void UpDate() override;
    /// Takes the amount printed on `pack` as the gems of product `index`, then buys that product
    /// through the store; the store's answer grants it. A label that is no number buys nothing.
    void BuyGems(engine::Transform& pack, int index);
    /// Asks for a rewarded video that gives `kVideoGems`.
    void ShowAds(int type);
    /// The video's outcome: watched shows the gem reward and adds the gems; else nothing. Also
    /// when the shop has gone meanwhile: a watched video is paid.
    static void addGem(bool result);

    /// The amount of a pack's label: every "+" and every ".000" removed, the rest read as a
    /// whole decimal number. None when what is left is no such number.
    static std::optional<int> AmountOf(std::string label);
};

}  // namespace game
