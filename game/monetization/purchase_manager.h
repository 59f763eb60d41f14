#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/rezo_instance_example.h"
#include "game/foundation/run_value.h"
#include "game/monetization/i_purchase_call_back.h"
#include "game/monetization/products.h"
#include "services/store/store.h"

namespace game {

/// The platform store's path and the products list: which product id grants how many gems.
/// Registers the four gem products when it starts; its store answers from its Update.
class PurchaseManager : public RezoInstanceExample<PurchaseManager>,
                        public services::StoreInitListener,
                        public services::StorePurchaseListener {
public:
    static constexpr const char* kStoreName = "GooglePlay";
    /// Long enough for a slow store to come up, short enough that a player still waits at the
    /// shop: past it the purchase is reported failed.
    static constexpr float kInitWaitSeconds = 10;

    /// Filled in the scene; index 0 to 3 are the shop's paid gem items.
    std::vector<Products> products;
    /// Shared by every instance: a second one does not initialise again.
    static inline RunValue<bool> isInited{false};
    bool isInitFailed = false;
    /// The receiver of the current purchase.
    std::shared_ptr<IPurchaseCallBack> callBack;

    void Awake() override;
    void Start() override;
    void Update() override;

    void InitPurchase();
    /// Sets the receiver, then starts the purchase.
    void OnPurchaseClicked(const std::string& productID,
                           std::shared_ptr<IPurchaseCallBack> purchaseCallBack);
    void OnPurchaseClicked(const std::string& productID);
    /// Only Apple stores restore purchases: nothing happens on this platform.
    void RestorePurchases() {}
    /// The position of the first product with that id, or -1.
    int getPruducessIndex(const std::string& productID) const;

    void OnInitialized() override;
    void OnInitializeFailed(const std::string& message) override;
    void OnPurchaseSucceeded(const std::string& productId) override;
    void OnPurchaseFailed(const std::string& message, const std::string& productId) override;

    services::Store& store() { return *store_; }

private:
    engine::Coroutine InitAndPurchase(std::string productID);
    /// Tells the receiver (if any) the outcome, once.
    void Report(bool result, const std::string& productID);

    std::unique_ptr<services::Store> store_;
    bool initializing_ = false;
};

}  // namespace game
