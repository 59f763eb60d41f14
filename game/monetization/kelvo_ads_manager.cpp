/*
 * Shows one rewarded video at a time through an advert service and passes the outcome to whoever
 * asked for it. Awake finds the service, initialises it and picks the platform's ad unit; Start
 * loads the first video, and each completed or failed show loads the next. ShowRewardedVideo keeps
 * the receiver until the service reports back, while requests it cannot serve wait in refused_
 * until Update answers them with false. Banners use the same service but have no receiver.
 */
#include "game/monetization/kelvo_ads_manager.h"

#include <utility>

namespace game {

namespace {

// Every platform other than iOS takes the Android identifiers.
bool OnApplePhone() {
    return engine::Application::platform() == "iOS";
}

}  // namespace

void KelvoAdsManager::Awake() {
    RezoInstanceExample<KelvoAdsManager>::Awake();
    service_ = gameObject().GetComponent<services::AdvertService>();
    // A service on this object wins; the search through the scene is the fallback. Both must come
    // before Init, which uses service_.
    if (!service_) service_ = engine::FindObjectOfType<services::AdvertService>();
    Init();
    _adUnitId_vedio = OnApplePhone() ? _iOsAdUnitId_vedio : _androidAdUnitId_vedio;
    adsAdLoaded_ = false;
}

void KelvoAdsManager::Init() {
    _gameId = OnApplePhone() ? _iosgameId : _androidgameId;
    if (!service_) {
        engine::Log::Error("No advert service: no video can be shown");
        return;
    }
    // The listener is passed by address, so it must stay alive until initialisation has answered.
    service_->Initialize(_gameId, false, &initlistener, *this);
}

void KelvoAdsManager::Start() {
    // Relies on Awake having set the service and the ad unit.
    LoadVedio();
}

void KelvoAdsManager::Update() {
    // The queue is emptied before any receiver runs, so one that asks again from its callback
    // joins a new queue for the next Update instead of changing the list being walked.
    for (auto& receiver : std::exchange(refused_, {}))
        if (receiver) receiver->OnShowAdsSucceded(false);
}

void KelvoAdsManager::LoadVedio() {
    if (service_) service_->Load(_adUnitId_vedio, this, *this);
}

void KelvoAdsManager::ShowRewardedVideo(rewardType /*rewardType*/,
                                        std::shared_ptr<IShowAdsSucceded> showAdsSucceded) {
    // The answer of the video on screen belongs to its own requester, never to a later one.
    if (awaitingAnswer_ || !service_) {
        if (!service_) engine::Log::Error("No advert service: no video can be shown");
        // The refusal is delivered by Update, so the requester is not called back from inside its
        // own request.
        refused_.push_back(std::move(showAdsSucceded));
        return;
    }
    // Kept before asking, so an answer however fast finds it.
    this->showAdsSucceded = std::move(showAdsSucceded);
    // Must be set before Show: an answer arriving during that call clears the flag, and setting it
    // afterwards would leave it true and refuse every later request.
    awaitingAnswer_ = true;
    service_->Show(_adUnitId_vedio, this, *this);
}

std::shared_ptr<IShowAdsSucceded> KelvoAdsManager::TakeReceiver() {
    // Flag and receiver are both cleared before the caller runs the callback, so the callback may
    // request another video and no receiver is answered twice.
    awaitingAnswer_ = false;
    return std::exchange(showAdsSucceded, nullptr);
}

void KelvoAdsManager::OnAdLoaded(const std::string& placementId) {
    adsAdLoaded_ = true;
    engine::Log::Info("Ad Loaded: " + placementId);
}

void KelvoAdsManager::OnAdFailedToLoad(const std::string& placementId, services::LoadError error,
                                       const std::string& message) {
    engine::Log::Error("Error loading Ad Unit " + placementId + ": " +
                       std::string(services::ToString(error)) + " - " + message);
}

void KelvoAdsManager::OnShowFailure(const std::string& placementId, services::ShowError error,
                                    const std::string& message) {
    engine::Log::Error("Error showing Ad Unit " + placementId + ": " +
                       std::string(services::ToString(error)) + " - " + message);
    if (auto receiver = TakeReceiver()) receiver->OnShowAdsSucceded(false);
    LoadVedio();
}

void KelvoAdsManager::OnShowStart(const std::string& /*placementId*/) {
    engine::Log::Info("开始播放视频");
}

void KelvoAdsManager::OnShowClick(const std::string& /*placementId*/) {
    engine::Log::Info("视频被点击");
}

void KelvoAdsManager::OnShowComplete(const std::string& placementId,
                                     services::ShowCompletionState state) {
    // The completion of another ad unit must not use up the receiver waiting for this one.
    if (placementId != _adUnitId_vedio) return;
    // Taken for every completion state, so a skipped video also frees the manager for new
    // requests; its receiver is then released without a call.
    auto receiver = TakeReceiver();
    adsAdLoaded_ = false;
    if (state == services::ShowCompletionState::COMPLETED) {
        engine::Log::Info("Rewarded advert completed");
        if (receiver) receiver->OnShowAdsSucceded(true);
    }
    // A skipped video grants nothing, but the next request must find one loaded.
    LoadVedio();
}

void KelvoAdsManager::LoadBanner() {
    if (!service_) return;
    services::BannerLoadOptions options;
    // Neither callback captures anything, so both stay valid whatever happens to this manager.
    options.loadCallback = [] { engine::Log::Info("Banner loaded"); };
    options.errorCallback = [](const std::string& message) {
        engine::Log::Error("Banner Error: " + message);
    };
    service_->LoadBanner(_adUnitId_banner, std::move(options));
    service_->SetBannerPosition(_bannerPosition);
}

void KelvoAdsManager::ShowBannerAd() {
    if (service_) service_->ShowBanner(_adUnitId_banner, {});
}

void KelvoAdsManager::HideBannerAd() {
    if (service_) service_->HideBanner();
}

}  // namespace game
