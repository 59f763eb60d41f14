#pragma once

#include <string>

#include "game/monetization/i_purchase_call_back.h"

namespace game {

/// The gem shop's receiver: grants the gems of a bought product and closes the shop.
class PruchaseScusse : public IPurchaseCallBack {
public:
    void OnPruchaseCallBack(bool result, const std::string& produtID) override;

    /// Adds the gems of `produtID` (stored at once). False, with an error line, for a product
    /// missing from the products list: nothing is granted.
    static bool Grant(const std::string& produtID);
};

}  // namespace game
