#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/api.h"
#include "game/foundation/rezo_instance_example.h"
#include "game/monetization/ads_initializer.h"
#include "game/monetization/i_show_ads_succeded.h"
#include "game/monetization/i_video_ui_panel_listener.h"
#include "game/monetization/reward_type.h"
#include "services/adverts/advert_service.h"

namespace game {

/// The game's one advert manager over the advert service (found on its own object, else in the
/// scene): keeps one rewarded video loaded, shows it on request and tells the requester whether
/// it was watched to the end. Lives on a persistent object for the whole run.
///
/// One request is answered at a time: its receiver is kept before the service is asked (so a
/// fast answer is not lost) and let go with its answer (so one video grants once). A request
/// while another waits for its answer is told false.
class KelvoAdsManager : public RezoInstanceExample<KelvoAdsManager>,
                        public services::LoadListener,
                        public services::ShowListener,
                        public IVideoUIPanelListener {
public:
    /// The advert service's game ids of the two builds (deployment values, from content).
    std::string _iosgameId;
    std::string _androidgameId;
    /// The banner placement; not set by the game.
    std::string _adUnitId_banner;

    static void Fields(engine::FieldList<KelvoAdsManager>& f) {
        f("_iosgameId", &KelvoAdsManager::_iosgameId)(
            "_androidgameId", &KelvoAdsManager::_androidgameId)("_adUnitId_banner",
                                                                &KelvoAdsManager::_adUnitId_banner);
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Initialises the service with the game id of this platform.
    void Init();
    /// Asks the service to ready the rewarded placement.
    void LoadVedio();
    /// Shows the rewarded video; `showAdsSucceded` (may be none) hears the outcome.
    void ShowRewardedVideo(rewardType rewardType,
                           std::shared_ptr<IShowAdsSucceded> showAdsSucceded);

    void LoadBanner();
    void ShowBannerAd();
    void HideBannerAd();

    /// True from a successful load until a completed show.
    bool AdsAdLoaded() const { return adsAdLoaded_; }
    const std::string& gameId() const { return _gameId; }
    const std::string& adUnitIdVedio() const { return _adUnitId_vedio; }

    // The service's load and show listeners.
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, services::LoadError error,
                          const std::string& message) override;
    void OnShowFailure(const std::string& placementId, services::ShowError error,
                       const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId,
                        services::ShowCompletionState state) override;

    void videoStart() override {}
    void videoComplete() override {}

private:
    /// The receiver of the current show, let go: it hears one answer at most.
    std::shared_ptr<IShowAdsSucceded> TakeReceiver();

    std::string _gameId;
    const std::string _androidAdUnitId_vedio = "Rewarded_Android";
    const std::string _iOsAdUnitId_vedio = "Rewarded_iOS";
    std::string _adUnitId_vedio;
    services::BannerPosition _bannerPosition = services::BannerPosition::BOTTOM_CENTER;
    bool adsAdLoaded_ = false;
    AdsInitializer initlistener;

    engine::Ref<services::AdvertService> service_;
    std::shared_ptr<IShowAdsSucceded> showAdsSucceded;
    bool awaitingAnswer_ = false;
    /// Requests refused in this frame, told false from the next Update.
    std::vector<std::shared_ptr<IShowAdsSucceded>> refused_;
};

}  // namespace game
