/*
 * Plays rewarded videos from request to answer on the engine's own frame loop. A test asks the
 * manager for a video, steps the engine while the service's overlay runs, then compares what the
 * requester was told and paid. The fixture's constructor already brings in the first load, so a
 * test starts with a video ready, and a later request depends on the reload that follows each
 * show. Further cases use a service that answers inside the call, no service, the shipped start
 * scene, and the pacing of automatic adverts by the wall clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow/game_event.h"
#include "game/monetization/ads_show_succeder.h"
#include "game/monetization/kelvo_ads_manager.h"
#include "services/adverts/desktop_adverts.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/game_fixture.h"
#include "tests/support/step_until.h"
#include "tests/support/tap_element.h"

namespace game {
namespace {

using engine::LogLevel;
using services::ShowCompletionState;

constexpr const char* kVideo = "Rewarded_Android";
// The shipped overlay runs this long; a little more lets its answer arrive.
constexpr float kWatch = 5.2f;

/// The advert manager over the desktop service on one object, as the start scene holds them,
/// reading the shipped overlay. `results` holds what each requester was told; `grants` what
/// was paid out.
class AdvertsTest : public testing::GameFixture {
protected:
    AdvertsTest() {
        engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
        const engine::Template persistent{"test/adverts", nlohmann::json::parse(R"({
            "name": "KelvoAdsManager",
            "components": [
                { "type": "DesktopAdverts" },
                { "type": "KelvoAdsManager", "_iosgameId": "1000001", "_androidgameId": "1000002" }
            ]})")};
        engine::Ref<engine::GameObject> o = engine::Instantiate(persistent);
        service = o->GetComponent<services::DesktopAdverts>();
        manager = o->GetComponent<KelvoAdsManager>();
        engine.Step(1.0f / 60);  // Start asks for the first load
        engine.Step(1.0f / 60);  // and it arrives
    }

    /// A requester granting 10 gems on a watched video, as the gem shop does.
    std::shared_ptr<AdsShowSucceder> Requester() {
        // A false answer is recorded as well, so an empty `results` means that nobody was told,
        // while {false} means that the requester was refused.
        return std::make_shared<AdsShowSucceder>([this](bool watched) {
            results.push_back(watched);
            if (watched) grants += 10;
        });
    }
    void Request(rewardType kind = rewardType::COIN) {
        manager->ShowRewardedVideo(kind, Requester());
    }
    void Watch() { engine.RunFor(kWatch); }
    // Ends the video one second in by a tap on its close button. A failed ASSERT returns from this
    // helper alone, so the calling test carries on after it.
    void CloseEarly() {
        engine.RunFor(1.0f);
        ASSERT_TRUE(service->overlay());
        engine::Transform* close = service->overlay()->transform().Find("btn_close");
        ASSERT_NE(close, nullptr);
        testing_support::TapElement(engine, close->gameObject());
        engine.Step(1.0f / 60);
        ASSERT_FALSE(service->overlay());
    }

    // Both pointers lead into the object made in the constructor and may not be used once a test
    // has destroyed it.
    services::DesktopAdverts* service;
    KelvoAdsManager* manager;
    std::vector<bool> results;
    int grants = 0;
};

TEST_F(AdvertsTest, AWatchedVideoGrantsItsRewardOnce) {
    ASSERT_TRUE(manager->AdsAdLoaded());
    Request();
    Watch();
    EXPECT_EQ(results, std::vector<bool>({true}));
    EXPECT_EQ(grants, 10);
    EXPECT_EQ(Count(LogLevel::Info, "开始播放视频"), 1);
    EXPECT_EQ(Count(LogLevel::Info, "Rewarded advert completed"), 1);

    // A late second completion of the same video finds no receiver.
    manager->OnShowComplete(kVideo, ShowCompletionState::COMPLETED);
    // The extra second gives an answer put off to a later frame time to show up in `grants`.
    engine.RunFor(1.0f);
    EXPECT_EQ(grants, 10);

    // And the next video is loaded again for the next request.
    EXPECT_TRUE(service->IsLoaded(kVideo));
    Request();
    Watch();
    EXPECT_EQ(results, std::vector<bool>({true, true}));
    EXPECT_EQ(grants, 20);
}

TEST_F(AdvertsTest, ASkippedVideoGrantsNothingAndTheNextRequestSucceeds) {
    Request();
    CloseEarly();
    // Together with the second before the tap this runs past the full length of a video, so a
    // completion timed from the start would have come by now.
    engine.RunFor(kWatch);
    EXPECT_TRUE(results.empty()) << "the requester's dialog stays as it was";
    EXPECT_EQ(grants, 0);
    EXPECT_TRUE(service->IsLoaded(kVideo));
    // One load is the fixture's and the other follows the skipped show. Without the second, the
    // next request would have nothing to play.
    EXPECT_EQ(Count(LogLevel::Info, "Ad Loaded: Rewarded_Android"), 2) << "loaded again";

    Request();
    Watch();
    // A single true means that the skipped requester was dropped: had it stayed registered, the
    // second video could have paid it too.
    EXPECT_EQ(results, std::vector<bool>({true}));
    EXPECT_EQ(grants, 10);
}

TEST_F(AdvertsTest, AVideoThatEndsUnknownGrantsNothingAndTheNextRequestSucceeds) {
    Request();
    engine.RunFor(1.0f);
    ASSERT_TRUE(service->overlay());
    engine::Destroy(service->overlay());  // taken off screen by something else
    // The loss of the overlay has to end the show within this second. A show still counted as
    // running would answer the next request with false.
    engine.RunFor(1.0f);
    EXPECT_TRUE(results.empty());
    Request();
    Watch();
    EXPECT_EQ(results, std::vector<bool>({true}));
}

TEST_F(AdvertsTest, ACompletedVideoOnAnotherPlacementGrantsNothing) {
    Request();
    // The test makes this call itself while the Android video is on screen. The manager has to
    // compare the placement as well as the state, or it would pay now and leave the real
    // completion without a receiver.
    manager->OnShowComplete("Rewarded_iOS", ShowCompletionState::COMPLETED);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(grants, 0);
    // The video on screen still pays its own requester.
    Watch();
    EXPECT_EQ(results, std::vector<bool>({true}));
}

TEST_F(AdvertsTest, AFailedShowTellsFalseAndLoadsAgain) {
    service->failShows = true;
    Request();
    // A failed show is told by the next frame; there is no video to wait for.
    engine.Step(1.0f / 60);
    EXPECT_EQ(results, std::vector<bool>({false}));
    EXPECT_EQ(grants, 0);
    EXPECT_EQ(Count(LogLevel::Error,
                    "Error showing Ad Unit Rewarded_Android: INTERNAL_ERROR - show failure "
                    "switched on"),
              1);
    // The reload after the failure needs this second frame to arrive, which makes two loads with
    // the fixture's own.
    engine.Step(1.0f / 60);
    EXPECT_EQ(Count(LogLevel::Info, "Ad Loaded: Rewarded_Android"), 2);

    service->failShows = false;
    Request();
    Watch();
    EXPECT_EQ(results, std::vector<bool>({false, true}));
}

TEST_F(AdvertsTest, ARequestWithNothingLoadedFailsAndLoadsAgain) {
    const std::string noFill = "Error loading Ad Unit Rewarded_Android: NO_FILL";
    // The fixture's load has already arrived, so the switch affects just the loads from here on
    // and the first request still plays.
    service->failLoads = true;
    Request();
    Watch();  // the loaded video plays; the reload after it fails
    EXPECT_EQ(results, std::vector<bool>({true}));
    EXPECT_EQ(Count(LogLevel::Error, noFill), 1);

    Request();
    engine.Step(1.0f / 60);
    EXPECT_EQ(results, std::vector<bool>({true, false}));
    EXPECT_EQ(Count(LogLevel::Error, "Error showing Ad Unit Rewarded_Android: NOT_READY"), 1);
    engine.Step(1.0f / 60);
    EXPECT_EQ(Count(LogLevel::Error, noFill), 2) << "the failed show asked for a load";

    service->failLoads = false;
    // This request is refused too, which is the third entry in `results`, but the load it sets off
    // now succeeds. Two frames cover the answer and the load.
    Request();
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(service->IsLoaded(kVideo));
    Request();
    Watch();
    EXPECT_EQ(results, std::vector<bool>({true, false, false, true}));
}

TEST_F(AdvertsTest, ASecondRequestWhileAVideoRunsIsToldFalseAndTheFirstKeepsItsReward) {
    Request(rewardType::LIFE);
    engine.RunFor(1.0f);
    int secondGrants = 0;
    // The second requester counts in a variable of its own, so a reward given to the wrong one
    // would show: the first adds 10 to `grants`, this one would add 1 to `secondGrants`.
    manager->ShowRewardedVideo(rewardType::COIN,
                               std::make_shared<AdsShowSucceder>([&](bool watched) {
                                   secondGrants += watched ? 1 : 0;
                                   results.push_back(watched);
                               }));
    engine.Step(1.0f / 60);
    EXPECT_EQ(results, std::vector<bool>({false}));
    Watch();
    EXPECT_EQ(results, std::vector<bool>({false, true}));
    EXPECT_EQ(grants, 10);
    EXPECT_EQ(secondGrants, 0);
}

TEST_F(AdvertsTest, TheAutomaticAdvertIsTheSameVideoWithoutAReward) {
    // The succeder is made without a callback, so the end of this video has nobody to tell and
    // nothing to pay.
    manager->ShowRewardedVideo(rewardType::TEMP, std::make_shared<AdsShowSucceder>());
    engine.Step(1.0f / 60);
    EXPECT_TRUE(service->overlay());
    Watch();
    EXPECT_FALSE(service->overlay());
    EXPECT_EQ(grants, 0);
    // It leaves the manager ready for a rewarded one.
    Request();
    Watch();
    EXPECT_EQ(grants, 10);
}

/// Answers inside the request itself, the fastest a platform service may be.
class InstantAdverts : public services::AdvertService {
public:
    // The listener is called before Initialize returns, and Load and Show do the same, so the
    // manager is entered again while it is still inside its own call.
    void Initialize(const std::string&, bool, services::InitializationListener* listener,
                    engine::Component&) override {
        listener->OnInitializationComplete();
    }
    bool isInitialized() const override { return true; }
    void Load(const std::string& id, services::LoadListener* listener,
              engine::Component&) override {
        listener->OnAdLoaded(id);
    }
    void Show(const std::string& id, services::ShowListener* listener,
              engine::Component&) override {
        listener->OnShowStart(id);
        listener->OnShowComplete(id, ShowCompletionState::COMPLETED);
    }
    void LoadBanner(const std::string&, services::BannerLoadOptions) override {}
    void SetBannerPosition(services::BannerPosition) override {}
    void ShowBanner(const std::string&, services::BannerShowOptions) override {}
    void HideBanner() override {}
};

TEST_F(AdvertsTest, AnAnswerInsideTheRequestStillReachesTheRequester) {
    engine::GameObject* o = engine::CreateGameObject("Instant");
    // The service goes on the object before the manager, because the manager looks for one while
    // it is being added.
    o->AddComponent<InstantAdverts>();
    auto* instant = o->AddComponent<KelvoAdsManager>();
    // The completion arrives inside this call, so the manager has to keep the requester before it
    // asks the service to show. A receiver stored afterwards would miss its answer.
    instant->ShowRewardedVideo(rewardType::COIN, Requester());
    EXPECT_EQ(results, std::vector<bool>({true}));
    EXPECT_EQ(grants, 10);
}

TEST_F(AdvertsTest, WithNoServiceARequestIsToldFalseFromTheFrameLoop) {
    engine::GameObject* o = engine::CreateGameObject("Alone");
    engine::Destroy(service->gameObject());
    auto* alone = o->AddComponent<KelvoAdsManager>();
    // The error is logged with no frame run, so the lookup happens during AddComponent and not in
    // Start.
    EXPECT_EQ(Count(LogLevel::Error, "No advert service"), 1);
    alone->ShowRewardedVideo(rewardType::COIN, Requester());
    // With no service the refusal waits for the next frame, so the caller is not called back from
    // within its own request.
    EXPECT_TRUE(results.empty());
    engine.Step(1.0f / 60);
    EXPECT_EQ(results, std::vector<bool>({false}));
}

/// The shipped start scene.
class ShippedAdvertsTest : public testing::FlowTest {
protected:
    ShippedAdvertsTest() : FlowTest("", "MenuScene") {}
};

TEST_F(ShippedAdvertsTest, TheStartSceneMakesOneManagerThatOutlivesSceneChanges) {
    ASSERT_TRUE(loaded);
    engine.Step(1.0f / 60);
    // A Ref turns false when its object is destroyed, so the same variable can show after the
    // scene change whether the manager survived.
    engine::Ref<KelvoAdsManager> manager = KelvoAdsManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->gameId(), "4857612") << "the Android build's id, from the scene";
    EXPECT_EQ(manager->_iosgameId, "4857613");
    EXPECT_EQ(manager->adUnitIdVedio(), kVideo);
    EXPECT_EQ(Count(LogLevel::Info, "Advert initialisation complete."), 1);
    EXPECT_TRUE(manager->AdsAdLoaded());

    ASSERT_TRUE(engine::SceneManager::LoadScene("Gallery"));
    engine.Step(1.0f / 60);
    EXPECT_TRUE(manager) << "kept across the scene change";
    EXPECT_EQ(engine::FindObjectsOfType<KelvoAdsManager>().size(), 1u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The automatic advert after a level: paced, paying nothing, never over the continue offer.
class AutomaticAdvertTest : public AdvertsTest {
protected:
    AutomaticAdvertTest() {
        engine::WallClock::SetFake({2026, 3, 1, 12, 0, 0});
        engine::CreateGameObject("GameEvent")->AddComponent<GameEvent>();
    }
    // The fake clock is set through a static call and would stay in force for later tests if it
    // were not cleared here.
    ~AutomaticAdvertTest() override { engine::WallClock::ClearFake(); }
    // Whether an advert came up when the level ended in `state`.
    bool AdvertAfter(GameState state) {
        GameEvent::Instance()->setGameStatus(state);
        GameEvent::Instance()->showAds();
        engine.Step(1.0f / 60);
        // The overlay is checked first and then played to its end, so that no running video can
        // refuse the next call.
        const bool shown = service->overlay() != nullptr;
        Watch();
        return shown;
    }
};

TEST_F(AutomaticAdvertTest, OneAdvertPerTenMinutesAndNeverOverTheContinueOffer) {
    EXPECT_FALSE(AdvertAfter(GameState::GameFailedBanner)) << "the player still has to choose";
    EXPECT_TRUE(AdvertAfter(GameState::GameWinMenu)) << "the refusal above used up no pacing";
    engine::WallClock::AdvanceFake(300);
    // 300 seconds after the advert is too early. This refusal must not restart the wait, or the
    // next check would fail too.
    EXPECT_FALSE(AdvertAfter(GameState::GameOver));
    engine::WallClock::AdvanceFake(300);
    // 300 + 300 = 600 seconds since the last advert, exactly ten minutes, which already counts as
    // long enough.
    EXPECT_TRUE(AdvertAfter(GameState::GameOver));
    EXPECT_EQ(Count(LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace game
