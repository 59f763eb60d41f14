/*
 * Makes the two store managers known by name; PurchaseManager also exposes `products`, the list
 * that ties product ids to gems and is filled by content.
 */
#include "game/monetization/register_monetization.h"

#include "engine/api.h"
#include "game/monetization/purchase_manager.h"
#include "game/monetization/zyr_managr.h"

namespace game {

void RegisterMonetizationComponents() {
    using engine::Behaviour;
    using engine::ComponentTypes;

    ComponentTypes::Add<ZyrManagr>("ZyrManagr").Base<Behaviour>();
    ComponentTypes::Add<PurchaseManager>("PurchaseManager")
        .Base<Behaviour>()
        .Field("products", &PurchaseManager::products);
}

}  // namespace game
