#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/monetization/i_purchase_call_back.h"
#include "services/store/store.h"

namespace game {

/// Where the distribution store's purchase outcomes go.
class PurchaseListener : public services::StorePurchaseListener {
public:
    /// The receiver of the current purchase; none once the shop is closed.
    std::shared_ptr<IPurchaseCallBack> purchaseCallBack;

    void RegisterAciton(std::shared_ptr<IPurchaseCallBack> callBack);

    /// Tells the receiver; with none, the gems paid for are granted all the same.
    void OnPurchaseSucceeded(const std::string& productId) override;
    void OnPurchaseFailed(const std::string& message, const std::string& productId) override;
    void OnInventory(const std::vector<std::string>& owned) override;
};

}  // namespace game
