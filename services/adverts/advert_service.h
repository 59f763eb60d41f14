#pragma once

#include <functional>
#include <string>

#include "engine/api.h"
#include "services/adverts/advert_listeners.h"

namespace services {

/// Where a banner sits on the screen.
enum class BannerPosition { TOP_CENTER, BOTTOM_CENTER };

/// What a banner load reports.
struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

/// What a shown banner reports.
struct BannerShowOptions {
    std::function<void()> clickCallback;
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
};

/// The rewarded-video and banner advert service. It lives on a persistent object; the game finds
/// it as a component and sees only this interface.
///
/// Every callback runs later, from the frame loop, never inside the request that caused it. A
/// listener is held by its owning object and is not called once that object is destroyed.
class AdvertService : public engine::Behaviour {
public:
    /// Starts the service for one game id; `listener` hears the outcome.
    virtual void Initialize(const std::string& gameId, bool testMode,
                            InitializationListener* listener, engine::Component& owner) = 0;
    virtual bool isInitialized() const = 0;

    /// Readies one video of the placement.
    virtual void Load(const std::string& placementId, LoadListener* listener,
                      engine::Component& owner) = 0;
    /// Shows the placement's loaded video; a placement with none fails with NOT_READY.
    virtual void Show(const std::string& placementId, ShowListener* listener,
                      engine::Component& owner) = 0;

    virtual void LoadBanner(const std::string& placementId, BannerLoadOptions options) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& placementId, BannerShowOptions options) = 0;
    /// Hides the banner without unloading it.
    virtual void HideBanner() = 0;
};

}  // namespace services
