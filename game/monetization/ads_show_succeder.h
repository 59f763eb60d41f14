#pragma once

#include <functional>
#include <utility>

#include "game/monetization/i_show_ads_succeded.h"

namespace game {

/// Turns a video's outcome into a result action of the panel that asked. Without an action
/// (the automatic advert) the outcome changes nothing.
class AdsShowSucceder : public IShowAdsSucceded {
public:
    AdsShowSucceder() = default;
    explicit AdsShowSucceder(std::function<void(bool)> action) : callback(std::move(action)) {}

    std::function<void(bool)> callback;

    void OnShowAdsSucceded(bool result) override {
        if (callback) callback(result);
    }
};

}  // namespace game
