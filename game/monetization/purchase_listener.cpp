/*
 * Routes each purchase outcome to the receiver set by RegisterAciton and empties that slot before
 * the call, so a receiver that registers another from inside its answer does not lose it.
 */
#include "game/monetization/purchase_listener.h"

#include <utility>

#include "engine/core/log.h"
#include "game/monetization/pruchase_scusse.h"

namespace game {

void PurchaseListener::RegisterAciton(std::shared_ptr<IPurchaseCallBack> callBack) {
    purchaseCallBack = std::move(callBack);
}

// Without a receiver Grant only adds the gems: no reward panel opens and no shop is closed.
void PurchaseListener::OnPurchaseSucceeded(const std::string& productId) {
    // One outcome per purchase: the receiver is done with once told.
    std::shared_ptr<IPurchaseCallBack> receiver = std::exchange(purchaseCallBack, nullptr);
    if (receiver)
        receiver->OnPruchaseCallBack(true, productId);
    else
        PruchaseScusse::Grant(productId);
}

// With no receiver a failure leaves just the log line, as there is nothing to grant.
void PurchaseListener::OnPurchaseFailed(const std::string& message, const std::string& productId) {
    engine::Log::Info("Purchase Failed: " + message);
    std::shared_ptr<IPurchaseCallBack> receiver = std::exchange(purchaseCallBack, nullptr);
    if (receiver) receiver->OnPruchaseCallBack(false, productId);
}

void PurchaseListener::OnInventory(const std::vector<std::string>& /*owned*/) {
    engine::Log::Info("查库成功");
}

}  // namespace game
