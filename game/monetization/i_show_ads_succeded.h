#pragma once

namespace game {

/// Hears the outcome of one rewarded video; the requester grants the reward.
class IShowAdsSucceded {
public:
    virtual ~IShowAdsSucceded() = default;
    /// True when the video was watched to the end, false when it failed to show.
    virtual void OnShowAdsSucceded(bool result) = 0;
};

}  // namespace game
