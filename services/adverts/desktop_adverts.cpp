/*
 * Simulates adverts with a queue of callbacks that requests fill through Later and Update empties
 * once a frame. A video goes from Load, which records the placement in loaded_, through Show,
 * which checks it, to Open, which puts up the overlay. Update then runs remaining_ down until
 * Close clears the state and queues the completion. A non-empty showing_ marks a video on screen,
 * and Show, Close and Update all decide by it. Banners take the same queue but exist only as
 * state, with nothing drawn.
 */
#include "services/adverts/desktop_adverts.h"

#include <cmath>
#include <utility>

namespace services {

namespace {

// The overlay's parts, by path under its root.
constexpr std::string_view kCountdownText = "text_countdown";
constexpr std::string_view kCloseButton = "btn_close";
constexpr std::string_view kAdvertButton = "btn_advert";

// Null when either the child or its Button is missing, so an overlay template may leave a button
// out.
engine::Button* ButtonAt(engine::GameObject& root, std::string_view path) {
    engine::Transform* found = root.transform().Find(path);
    return found ? found->gameObject().GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void DesktopAdverts::Initialize(const std::string& gameId, bool /*testMode*/,
                                InitializationListener* listener, engine::Component& owner) {
    // The listener pointer travels with a reference to its owner, and get() gives null once the
    // owner is gone. The state change below happens even then.
    Held<InitializationListener> held{listener, owner};
    Later([this, held, gameId] {
        if (gameId.empty()) {
            if (auto* l = held.get())
                l->OnInitializationFailed(InitializationError::INVALID_ARGUMENT,
                                          "the game id is empty");
            return;
        }
        initialized_ = true;
        if (auto* l = held.get()) l->OnInitializationComplete();
    });
}

void DesktopAdverts::Load(const std::string& placementId, LoadListener* listener,
                          engine::Component& owner) {
    Held<LoadListener> held{listener, owner};
    // Read the switch now: the request is what fails, whatever is switched before the answer.
    bool fail = failLoads;
    Later([this, held, placementId, fail] {
        if (placementId.empty()) {
            if (auto* l = held.get())
                l->OnAdFailedToLoad(placementId, LoadError::INVALID_ARGUMENT,
                                    "the placement id is empty");
        } else if (fail) {
            if (auto* l = held.get())
                l->OnAdFailedToLoad(placementId, LoadError::NO_FILL,
                                    "no advert to load (load failure switched on)");
        } else {
            // A set holds one entry per placement, so loading twice before a show still gives one
            // video.
            loaded_.insert(placementId);
            if (auto* l = held.get()) l->OnAdLoaded(placementId);
        }
    });
}

void DesktopAdverts::Show(const std::string& placementId, ShowListener* listener,
                          engine::Component& owner) {
    Held<ShowListener> held{listener, owner};
    bool fail = failShows;
    // The state is checked when the callback runs, not when Show is called. A Load and a Show
    // queued in that order in one frame therefore succeed together, and a second Show behind them
    // gets ALREADY_SHOWING.
    Later([this, held, placementId, fail] {
        auto failure = [&](ShowError error, const std::string& message) {
            if (auto* l = held.get()) l->OnShowFailure(placementId, error, message);
        };
        if (fail) return failure(ShowError::INTERNAL_ERROR, "show failure switched on");
        if (!showing_.empty()) return failure(ShowError::ALREADY_SHOWING, "a video is on screen");
        if (!loaded_.contains(placementId))
            return failure(ShowError::NOT_READY, "no video is loaded for " + placementId);
        Open(placementId, held);
    });
}

// Runs from a queued callback, so it may call the listener directly. If the template does not
// load, it returns before touching loaded_ or showing_, and the placement keeps its video for
// another try.
void DesktopAdverts::Open(const std::string& placementId, Held<ShowListener> listener) {
    auto prefab = engine::Resources::Load<engine::Template>(overlayTemplate);
    if (!prefab) {
        if (auto* l = listener.get())
            l->OnShowFailure(placementId, ShowError::INTERNAL_ERROR,
                             "the advert overlay '" + overlayTemplate + "' could not be loaded");
        return;
    }
    // A shown video is used up: the next show needs a new load.
    loaded_.erase(placementId);
    overlay_ = engine::Instantiate(*prefab, &transform());
    showing_ = placementId;
    showListener_ = listener;
    remaining_ = videoSeconds;
    engine::Transform* countdown = overlay_->transform().Find(kCountdownText);
    countdown_ = countdown ? countdown->gameObject().GetComponent<engine::Text>() : nullptr;
    if (auto* close = ButtonAt(*overlay_, kCloseButton))
        close->onClick.AddListener([this] { Close(ShowCompletionState::SKIPPED); });
    if (auto* advert = ButtonAt(*overlay_, kAdvertButton)) {
        advert->onClick.AddListener([this] {
            // Copied at the press, because Close may empty both members before the queued click is
            // delivered.
            Held<ShowListener> held = showListener_;
            std::string placement = showing_;
            Later([held, placement] {
                if (auto* l = held.get()) l->OnShowClick(placement);
            });
        });
    }
    ShowCountdown();
    if (auto* l = listener.get()) l->OnShowStart(placementId);
}

void DesktopAdverts::Close(ShowCompletionState state) {
    // The close button and the countdown both end here; whichever comes second finds showing_
    // empty, so one show gives one completion.
    if (showing_.empty()) return;
    Held<ShowListener> held = std::exchange(showListener_, {});
    std::string placement = std::exchange(showing_, {});
    if (overlay_) engine::Destroy(overlay_);
    overlay_.Reset();
    countdown_.Reset();
    // Heard from the frame loop, as every other answer, not inside the button press.
    Later([held, placement, state] {
        if (auto* l = held.get()) l->OnShowComplete(placement, state);
    });
}

// Rounds up, so 4.2 seconds left shows 5 and 0.3 shows 1; a remainder below zero shows 0.
void DesktopAdverts::ShowCountdown() {
    if (countdown_)
        countdown_->text = std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.0f))));
}

void DesktopAdverts::Update() {
    // Only what was asked before this frame: an answer that asks again is heard next frame.
    std::vector<std::function<void()>> due = std::exchange(pending_, {});
    for (auto& callback : due) callback();

    if (showing_.empty()) return;
    // The overlay was destroyed by something other than Close, so how the video ended is not
    // known.
    if (!overlay_) return Close(ShowCompletionState::UNKNOWN);
    // Unscaled time keeps the video running while the game's time scale is zero.
    remaining_ -= engine::Time::unscaledDeltaTime();
    ShowCountdown();
    if (remaining_ <= 0) Close(ShowCompletionState::COMPLETED);
}

void DesktopAdverts::OnDestroy() {
    // Waiting callbacks capture this object, so they are dropped with it and their listeners hear
    // no answer.
    pending_.clear();
}

void DesktopAdverts::LoadBanner(const std::string& placementId, BannerLoadOptions options) {
    Later([this, placementId, options = std::move(options)] {
        if (placementId.empty()) {
            if (options.errorCallback) options.errorCallback("the banner placement id is empty");
            return;
        }
        // One banner is held at a time: a later load replaces the id, and ShowBanner then ignores
        // the earlier one.
        banner_ = placementId;
        if (options.loadCallback) options.loadCallback();
    });
}

void DesktopAdverts::ShowBanner(const std::string& placementId, BannerShowOptions options) {
    Later([this, placementId, options = std::move(options)] {
        // Nothing loaded under that id: nothing to show, as a real banner would stay away.
        if (placementId.empty() || placementId != banner_) return;
        bannerVisible_ = true;
        // Kept beyond this call because HideBanner needs the hide callback later.
        bannerShow_ = options;
        if (bannerShow_.showCallback) bannerShow_.showCallback();
    });
}

void DesktopAdverts::HideBanner() {
    Later([this] {
        // Hiding a banner that is not visible changes nothing and reports nothing.
        if (!bannerVisible_) return;
        bannerVisible_ = false;
        if (bannerShow_.hideCallback) bannerShow_.hideCallback();
    });
}

}  // namespace services
