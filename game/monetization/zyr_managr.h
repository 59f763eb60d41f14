#pragma once

#include <memory>
#include <string>

#include "game/foundation/rezo_instance_example.h"
#include "game/monetization/i_purchase_call_back.h"
#include "game/monetization/init_listener.h"
#include "game/monetization/purchase_listener.h"
#include "services/store/store.h"

namespace game {

/// The distribution store's path, the one the gem shop buys through. Owns its store and both
/// listeners for its whole life, and runs the store's answers from its Update.
class ZyrManagr : public RezoInstanceExample<ZyrManagr> {
public:
    static constexpr const char* kPayload = "purchase";

    InitListener listener;
    PurchaseListener purchaseListener;

    void Awake() override;
    void Start() override;
    void Update() override;

    void InitZyr();
    /// Sets the receiver, then asks the store: an answer in the same frame is still heard.
    void Purchase(const std::string& productId,
                  std::shared_ptr<IPurchaseCallBack> purchaseCallBack);
    void QueryInventory();

    services::Store& store() { return *store_; }

private:
    std::unique_ptr<services::Store> store_;
};

}  // namespace game
