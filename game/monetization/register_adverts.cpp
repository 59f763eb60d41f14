/*
 * Registers the advert service, then the manager; no field is named here because KelvoAdsManager
 * lists its own in Fields.
 */
#include "game/monetization/register_adverts.h"

#include "engine/api.h"
#include "game/monetization/kelvo_ads_manager.h"
#include "services/adverts/register_advert_service.h"

namespace game {

void RegisterAdvertComponents() {
    services::RegisterAdvertService();
    engine::ComponentTypes::Add<KelvoAdsManager>("KelvoAdsManager").Base<engine::Behaviour>();
}

}  // namespace game
