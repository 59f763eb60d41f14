#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/api.h"
#include "game/levels/boost_type.h"
#include "game/ui/base_ui.h"

namespace game {

/// Sells one boost: for its price in gems, or for a rewarded video. The arrays are indexed by the
/// boost's number and filled in the template.
class UIPanelBoostShop : public BaseUI {
public:
    using BaseUI::Hide;
    using BaseUI::Show;

    /// Wires the buy, close and video buttons. The shop has no animation to read.
    void Init() override;
    /// Offers `boost`; `buyCallback` runs once it has been bought or earned.
    void SetBoost(BoostType boost, std::function<void()> buyCallback);
    /// Too few gems: the gem shop opens over this one. Otherwise the boost is granted, the shop
    /// closes and the price is paid.
    void OnClikBtnBuy();
    /// Asks for a rewarded video that pays for the boost.
    void OnClickBtnVedio();
    /// The video's outcome: watched grants the boost and closes the shop; anything else leaves
    /// it open and grants nothing.
    void OnVedioCompletel(bool result);

    /// The label of the charges a purchase grants, such as "X3"; empty for no boost.
    static std::string NumberLabel(BoostType boost);
    /// The price of the boost on offer; 0 when the template gives none.
    int32_t Price() const;

    std::vector<std::shared_ptr<engine::Sprite>> icons;
    std::vector<std::string> titles;
    std::vector<std::string> descriptions;
    std::vector<std::string> small_description_str;
    std::vector<int32_t> prices;

    BoostType boostType = BoostType::ColorBallBoost;
    std::function<void()> buySuccess;

private:
    void SetText(const std::string& path, const std::string& value);
    void SetImage(const std::string& path, const std::shared_ptr<engine::Sprite>& sprite);
};

}  // namespace game
