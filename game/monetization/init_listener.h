#pragma once

#include <string>

#include "services/store/store.h"

namespace game {

/// Hears the distribution store's initialisation; once ready it asks for the inventory.
class InitListener : public services::StoreInitListener {
public:
    void OnInitialized() override;
    void OnInitializeFailed(const std::string& message) override;
};

}  // namespace game
