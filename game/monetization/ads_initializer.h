#pragma once

#include "services/adverts/advert_listeners.h"

namespace game {

/// Hears the advert service's initialisation; only logs it.
class AdsInitializer : public services::InitializationListener {
public:
    void OnInitializationComplete() override;
    void OnInitializationFailed(services::InitializationError error,
                                const std::string& message) override;
};

}  // namespace game
