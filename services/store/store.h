#pragma once

#include <string>
#include <vector>

#include "services/store/store_product.h"

namespace services {

/// Hears how the store's initialisation went.
class StoreInitListener {
public:
    virtual ~StoreInitListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(const std::string& message) = 0;
};

/// Hears the outcome of purchases and inventory queries.
class StorePurchaseListener {
public:
    virtual ~StorePurchaseListener() = default;
    virtual void OnPurchaseSucceeded(const std::string& productId) = 0;
    virtual void OnPurchaseFailed(const std::string& message, const std::string& productId) = 0;
    /// The ids the player owns (consumables are never owned for long).
    virtual void OnInventory(const std::vector<std::string>& /*owned*/) {}
    virtual void OnInventoryFailed(const std::string& /*message*/) {}
};

/// The outside store the game buys gems through.
///
/// Every answer reaches its listener from the frame loop (queued, then run by `Update`), never
/// inside the request call, so a receiver set right after a request still hears it. Listeners
/// must outlive the store's pending answers: the owner of the store owns its listeners too.
/// The store grants nothing itself; the listener does.
class Store {
public:
    virtual ~Store() = default;

    /// Starts the initialisation; `listener` hears its outcome.
    virtual void Initialize(StoreInitListener* listener) = 0;
    virtual bool initialized() const = 0;
    /// The catalogue, in its order: empty until initialised (or when it could not be read).
    virtual const std::vector<StoreProduct>& products() const = 0;
    /// Starts buying `productId`; `listener` hears success or failure with the id.
    virtual void Purchase(const std::string& productId, const std::string& payload,
                          StorePurchaseListener* listener) = 0;
    virtual void QueryInventory(StorePurchaseListener* listener) = 0;
    /// Runs once a frame: delivers the answers that are due.
    virtual void Update() = 0;
};

}  // namespace services
