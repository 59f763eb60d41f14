/*
 * Binds the store factory to SimulatedStore and gives the caller sole ownership.
 */
#include "services/store/desktop_store.h"

#include "services/store/simulated_store.h"

namespace services {

std::unique_ptr<Store> MakeDesktopStore(engine::Transform* dialogParent) {
    return std::make_unique<SimulatedStore>(dialogParent);
}

}  // namespace services
