#include <memory>
#include <string>

#include "game/flow/game_event.h"
#include "game/flow/time_machine.h"
#include "game/monetization/ads_show_succeder.h"
#include "game/monetization/kelvo_ads_manager.h"

namespace game {

namespace {

// States whose dialog waits for the player: an advert on top would hide the choice.
bool AwaitsThePlayer(GameState state) {
    return state == GameState::GameFailedBanner;
}

}  // namespace

void GameEvent::showAds() {
    const GameState state = GameStatus();
    if (AwaitsThePlayer(state)) {
        engine::Log::Info("showAds: no advert over the dialog of " + std::string(ToString(state)));
        return;
    }
    if (!timeMachine().getTimeToShowAds()) return;
    auto adverts = KelvoAdsManager::Instance();
    if (!adverts) {
        engine::Log::Info("showAds: no advert manager");
        return;
    }
    // Nobody is paid for the automatic advert.
    adverts->ShowRewardedVideo(rewardType::TEMP, std::make_shared<AdsShowSucceder>());
}

}  // namespace game
