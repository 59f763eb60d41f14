/*
 * Registers the AdvertService interface ahead of DesktopAdverts, which names it as its base.
 */
#include "services/adverts/register_advert_service.h"

#include "engine/api.h"
#include "services/adverts/desktop_adverts.h"

namespace services {

void RegisterAdvertService() {
    using engine::ComponentTypes;
    ComponentTypes::Add<AdvertService>("AdvertService").Base<engine::Behaviour>();
    ComponentTypes::Add<DesktopAdverts>("DesktopAdverts").Base<AdvertService>();
}

}  // namespace services
