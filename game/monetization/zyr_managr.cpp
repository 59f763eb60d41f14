/*
 * Runs one store from Awake to its answers: Awake makes it, Start initialises it, and each Update
 * lets it deliver outcomes to `purchaseListener`.
 */
#include "game/monetization/zyr_managr.h"

#include <utility>

#include "services/store/desktop_store.h"

namespace game {

void ZyrManagr::Awake() {
    RezoInstanceExample<ZyrManagr>::Awake();
    if (!store_) store_ = services::MakeDesktopStore(&transform());
}

void ZyrManagr::Start() {
    InitZyr();
}

void ZyrManagr::Update() {
    store_->Update();
}

void ZyrManagr::InitZyr() {
    store_->Initialize(&listener);
}

void ZyrManagr::Purchase(const std::string& productId,
                         std::shared_ptr<IPurchaseCallBack> purchaseCallBack) {
    // This replaces a receiver still waiting from an earlier purchase, as the listener holds one
    // at a time.
    purchaseListener.RegisterAciton(std::move(purchaseCallBack));
    store_->Purchase(productId, kPayload, &purchaseListener);
}

void ZyrManagr::QueryInventory() {
    store_->QueryInventory(&purchaseListener);
}

}  // namespace game
