/*
 * Carries a product id from the click to the store's answer. OnPurchaseClicked starts
 * InitAndPurchase, which waits over frames for the store and then buys with this object as
 * listener. The outcome comes back through the OnPurchase methods and ends in Report. Awake has to
 * run before Update, since it makes the store that Update drives.
 */
#include "game/monetization/purchase_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "game/monetization/pruchase_scusse.h"
#include "services/store/desktop_store.h"

namespace game {

void PurchaseManager::Awake() {
    RezoInstanceExample<PurchaseManager>::Awake();
    if (!store_) store_ = services::MakeDesktopStore(&transform());
}

void PurchaseManager::Start() {
    if (!isInited) InitPurchase();
}

void PurchaseManager::Update() {
    store_->Update();
}

void PurchaseManager::InitPurchase() {
    // The desktop store's catalogue is content: the four consumables are there already.
    initializing_ = true;
    // Cleared before the store is asked: a failure left from an earlier try would end the wait in
    // InitAndPurchase at once, and an answer given inside Initialize must not be overwritten.
    isInitFailed = false;
    store_->Initialize(this);
}

void PurchaseManager::OnInitialized() {
    initializing_ = false;
    isInited = true;
    engine::Log::Info("iap初始化成功");
}

void PurchaseManager::OnInitializeFailed(const std::string& message) {
    initializing_ = false;
    isInitFailed = true;
    engine::Log::Info("iap初始化失败!!!原因为：" + message);
}

void PurchaseManager::OnPurchaseClicked(const std::string& productID,
                                        std::shared_ptr<IPurchaseCallBack> purchaseCallBack) {
    callBack = std::move(purchaseCallBack);
    OnPurchaseClicked(productID);
}

// The `initializing_` test keeps a click during start-up from initialising a second time; that
// click just joins the wait.
void PurchaseManager::OnPurchaseClicked(const std::string& productID) {
    // A failed initialisation is tried again: the store may be reachable by now.
    if (!isInited && !initializing_) InitPurchase();
    StartCoroutine(InitAndPurchase(productID), "InitAndPurchase");
}

// The id is taken by value because the coroutine runs on after its caller has returned.
engine::Coroutine PurchaseManager::InitAndPurchase(std::string productID) {
    // A click at time 42 waits until 52 at the latest; an already initialised store is not waited
    // for.
    const double deadline = engine::Time::time() + kInitWaitSeconds;
    while (!isInited && !isInitFailed && engine::Time::time() < deadline)
        co_await engine::Wait::NextFrame();
    // Failure and timeout both arrive here, so the receiver hears false either way.
    if (!isInited) {
        engine::Log::Error("InitAndPurchase: the store is not ready, " + productID +
                           " is not bought");
        Report(false, productID);
        co_return;
    }
    store_->Purchase(productID, "purchase", this);
    engine::Log::Info("222");
}

void PurchaseManager::OnPurchaseSucceeded(const std::string& productId) {
    // With no receiver the gems paid for are granted all the same.
    if (callBack)
        Report(true, productId);
    else
        PruchaseScusse::Grant(productId);
}

void PurchaseManager::OnPurchaseFailed(const std::string& message, const std::string& productId) {
    engine::Log::Info("Purchase Failed: " + message);
    Report(false, productId);
}

// `callBack` is emptied before the call, so a receiver may start its next purchase from within the
// answer.
void PurchaseManager::Report(bool result, const std::string& productID) {
    if (std::shared_ptr<IPurchaseCallBack> receiver = std::exchange(callBack, nullptr))
        receiver->OnPruchaseCallBack(result, productID);
}

int PurchaseManager::getPruducessIndex(const std::string& productID) const {
    for (size_t i = 0; i < products.size(); ++i)
        if (products[i].id == productID) return static_cast<int>(i);
    return -1;
}

}  // namespace game
