/*
 * Logs how the advert service's initialisation ended, success as information and failure as an
 * error with its kind and message.
 */
#include "game/monetization/ads_initializer.h"

#include "engine/api.h"

namespace game {

void AdsInitializer::OnInitializationComplete() {
    engine::Log::Info("Advert initialisation complete.");
}

void AdsInitializer::OnInitializationFailed(services::InitializationError error,
                                            const std::string& message) {
    // The std::string conversion lets the literal before it be joined with +.
    engine::Log::Error("Advert initialisation failed: " + std::string(services::ToString(error)) +
                       " - " + message);
}

}  // namespace game
