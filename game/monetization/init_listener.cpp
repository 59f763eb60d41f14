/*
 * Logs how the store's initialisation ended and, on success only, has the ZyrManagr instance query
 * the inventory.
 */
#include "game/monetization/init_listener.h"

#include "engine/core/log.h"
#include "game/monetization/zyr_managr.h"

namespace game {

void InitListener::OnInitialized() {
    engine::Log::Info("Initialization succeeded");
    // With no manager instance at this moment, the query is skipped.
    if (engine::Ref<ZyrManagr> manager = ZyrManagr::Instance()) manager->QueryInventory();
}

void InitListener::OnInitializeFailed(const std::string& message) {
    engine::Log::Info("Initialization failed: " + message);
}

}  // namespace game
