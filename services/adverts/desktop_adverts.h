#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/api.h"
#include "services/adverts/advert_service.h"

namespace services {

/// The desktop stand-in for the advert service: a video is a full-screen overlay (a canvas above
/// everything) that counts down a few seconds and then completes; its close button ends it early,
/// as skipped. A load or a show can be told to fail, so every outcome can be played and tested.
class DesktopAdverts : public AdvertService {
public:
    /// Seconds a video runs before it counts as watched.
    float videoSeconds = 5;
    /// The overlay's template: "text_countdown" shows the seconds left, "btn_close" ends the
    /// video early, "btn_advert" is the advert itself (a press is a click).
    std::string overlayTemplate = "Prefabs/Other/AdvertOverlay";
    /// Switches for tests: every load (show) fails while on.
    bool failLoads = false;
    bool failShows = false;

    static void Fields(engine::FieldList<DesktopAdverts>& f) {
        f("videoSeconds", &DesktopAdverts::videoSeconds)("overlayTemplate",
                                                         &DesktopAdverts::overlayTemplate)(
            "failLoads", &DesktopAdverts::failLoads)("failShows", &DesktopAdverts::failShows);
    }

    void Initialize(const std::string& gameId, bool testMode, InitializationListener* listener,
                    engine::Component& owner) override;
    bool isInitialized() const override { return initialized_; }
    void Load(const std::string& placementId, LoadListener* listener,
              engine::Component& owner) override;
    void Show(const std::string& placementId, ShowListener* listener,
              engine::Component& owner) override;
    void LoadBanner(const std::string& placementId, BannerLoadOptions options) override;
    void SetBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
    void ShowBanner(const std::string& placementId, BannerShowOptions options) override;
    void HideBanner() override;

    /// The video overlay on screen, or none.
    engine::Ref<engine::GameObject> overlay() const { return overlay_; }
    /// True while the placement holds a loaded video.
    bool IsLoaded(const std::string& placementId) const { return loaded_.contains(placementId); }
    bool bannerVisible() const { return bannerVisible_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }

    void Update() override;
    void OnDestroy() override;

private:
    /// A listener that is called only while the object that owns it lives.
    template <class L>
    struct Held {
        L* listener = nullptr;
        engine::Ref<engine::Component> owner;
        L* get() const { return owner ? listener : nullptr; }
    };

    void Later(std::function<void()> callback) { pending_.push_back(std::move(callback)); }
    void Open(const std::string& placementId, Held<ShowListener> listener);
    void Close(ShowCompletionState state);
    void ShowCountdown();

    std::vector<std::function<void()>> pending_;
    bool initialized_ = false;
    std::set<std::string> loaded_;

    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::Text> countdown_;
    std::string showing_;  // the placement on screen; empty when none
    Held<ShowListener> showListener_;
    float remaining_ = 0;

    std::string banner_;
    bool bannerVisible_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BOTTOM_CENTER;
    BannerShowOptions bannerShow_;
};

}  // namespace services
