/*
 * Drives the desktop advert service through the engine's frame loop and compares its answers, word
 * for word, with expected lines. A test makes a request, runs frames so that the service can
 * answer, and reads what the listener wrote down. A video has to be loaded before it is shown, and
 * showing it uses the load up. The overlay then counts down from five, and the video ends as
 * COMPLETED, SKIPPED or UNKNOWN depending on how the overlay went away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/adverts/desktop_adverts.h"
#include "services/adverts/register_advert_service.h"
#include "tests/engine/ui/ui_fixture.h"

namespace services {
namespace {

using engine::testing::UiTest;

/// Writes every answer it hears, in order, as one line each.
class Heard : public engine::Behaviour,
              public InitializationListener,
              public LoadListener,
              public ShowListener {
public:
    // Grows until a test or StartVideo clears it, so comparing the whole list also proves that no
    // extra answer came.
    std::vector<std::string> lines;

    void OnInitializationComplete() override { lines.push_back("init complete"); }
    // The message text is left out here and in the other failure answers, so the tests fix the
    // error code and not the wording.
    void OnInitializationFailed(InitializationError error, const std::string&) override {
        lines.push_back("init failed " + std::string(ToString(error)));
    }
    void OnAdLoaded(const std::string& id) override { lines.push_back("loaded " + id); }
    void OnAdFailedToLoad(const std::string& id, LoadError error, const std::string&) override {
        lines.push_back("load failed " + id + " " + std::string(ToString(error)));
    }
    void OnShowFailure(const std::string& id, ShowError error, const std::string&) override {
        lines.push_back("show failed " + id + " " + std::string(ToString(error)));
    }
    void OnShowStart(const std::string& id) override { lines.push_back("started " + id); }
    void OnShowClick(const std::string& id) override { lines.push_back("clicked " + id); }
    void OnShowComplete(const std::string& id, ShowCompletionState state) override {
        lines.push_back("complete " + id + " " + std::string(ToString(state)));
    }
};

// The expected lines spell this id out in full, so a change here has to be made there too.
constexpr const char* kVideo = "Rewarded_Android";

/// The desktop service on a persistent-like object, reading the shipped overlay, and one
/// listener on an object of its own.
class DesktopAdvertsTest : public UiTest {
public:
    // The content root is set first because the overlay is read from the shipped content. The
    // service is not initialised here: loading and showing work without it, and only the tests
    // about initialisation ask for it.
    DesktopAdvertsTest() {
        engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
        RegisterAdvertService();
        adverts = engine::CreateGameObject("Adverts")->AddComponent<DesktopAdverts>();
        heard = engine::CreateGameObject("Listener")->AddComponent<Heard>();
        Frame();
    }

    void LoadVideo() {
        // The listener is passed twice: as the one who hears the answer and as the owner whose
        // life decides whether the answer is still delivered.
        adverts->Load(kVideo, heard, *heard);
        Frame();
    }
    /// Loads, shows and lets the overlay come up.
    void StartVideo() {
        LoadVideo();
        adverts->Show(kVideo, heard, *heard);
        Frame();
        ASSERT_TRUE(adverts->overlay());
        // Drops the loaded and started lines, so callers compare only what happens once the video
        // is running.
        heard->lines.clear();
    }
    // Finds a part by its path below the overlay's root, so the overlay must be up when this is
    // called.
    engine::RectTransform& Part(std::string_view path) {
        engine::Transform* t = adverts->overlay()->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t->gameObject().GetComponent<engine::RectTransform>();
    }
    std::string Countdown() {
        return Part("text_countdown").gameObject().GetComponent<engine::Text>()->text;
    }

    // Both components belong to their game objects, not to the fixture. EveryFailureIsAnsweredOnce
    // points adverts at a new service for each case.
    DesktopAdverts* adverts;
    Heard* heard;
};

TEST_F(DesktopAdvertsTest, TheOverlayCountsDownAndThenCompletes) {
    LoadVideo();
    ASSERT_TRUE(adverts->IsLoaded(kVideo));
    adverts->Show(kVideo, heard, *heard);
    Frame();
    ASSERT_TRUE(adverts->overlay());
    EXPECT_EQ(heard->lines,
              std::vector<std::string>({"loaded Rewarded_Android", "started Rewarded_Android"}));
    EXPECT_FALSE(adverts->IsLoaded(kVideo)) << "a shown video is used up";
    EXPECT_EQ(Countdown(), "5");

    // Two of the five seconds pass, which leaves 3 on the label.
    engine.RunFor(2.0f);
    EXPECT_EQ(Countdown(), "3");
    EXPECT_EQ(heard->lines.size(), 2u) << "nothing is heard while the video runs";

    // Brings the total to 5.1 seconds, just past the end of the countdown. The completion is then
    // the third line, after loaded and started.
    engine.RunFor(3.1f);
    EXPECT_FALSE(adverts->overlay());
    EXPECT_EQ(heard->lines.back(), "complete Rewarded_Android COMPLETED");
    Frames(30);
    EXPECT_EQ(heard->lines.size(), 3u) << "one answer per video";
}

TEST_F(DesktopAdvertsTest, ClosingEarlyIsASkip) {
    StartVideo();
    engine.RunFor(1.0f);
    Tap(Centre(Part("btn_close")));
    EXPECT_FALSE(adverts->overlay());
    EXPECT_EQ(heard->lines, std::vector<std::string>({"complete Rewarded_Android SKIPPED"}));
    // Seven seconds have now passed since the start, well beyond the moment at which the countdown
    // would have completed.
    engine.RunFor(6.0f);
    EXPECT_EQ(heard->lines.size(), 1u) << "a skipped video never completes later";
}

TEST_F(DesktopAdvertsTest, AnOverlayTakenAwayEndsTheVideoUnknown) {
    StartVideo();
    engine::Destroy(adverts->overlay());
    // Two frames are allowed for the overlay to go and the service to answer, without fixing which
    // of them brings the answer.
    Frame();
    Frame();
    EXPECT_EQ(heard->lines, std::vector<std::string>({"complete Rewarded_Android UNKNOWN"}));
}

TEST_F(DesktopAdvertsTest, PressingTheAdvertIsAClick) {
    StartVideo();
    Tap(Centre(Part("btn_advert")));
    EXPECT_EQ(heard->lines, std::vector<std::string>({"clicked Rewarded_Android"}));
    EXPECT_TRUE(adverts->overlay()) << "a click does not end the video";
}

TEST_F(DesktopAdvertsTest, TheOverlayCoversWhatIsBelow) {
    engine::Canvas* game = MakeCanvas("Game");
    game->sortingOrder = 100;  // as high as the game's own overlays go
    engine::RectTransform* box = MakeFull("btn_under", *game);
    box->gameObject().AddComponent<engine::Image>();
    int presses = 0;
    box->gameObject().AddComponent<engine::Button>()->onClick.AddListener([&] { ++presses; });
    StartVideo();
    Tap({100, 1800});
    EXPECT_EQ(presses, 0);
    // Lets the five-second countdown run out. The second tap at the same point shows that the
    // button does take touches there, so the earlier count of 0 was the overlay's doing.
    engine.RunFor(5.5f);
    Tap({100, 1800});
    EXPECT_EQ(presses, 1) << "the game takes touches again once the video is gone";
}

struct FailureCase {
    const char* name;
    // Brings the service into the state that fails. Lines heard during this step are cleared
    // before the request is made.
    std::function<void(DesktopAdvertsTest&)> arrange;
    std::function<void(DesktopAdvertsTest&)> request;
    std::string answer;
};

// The failure paths, each with the one answer it gives.
TEST_F(DesktopAdvertsTest, EveryFailureIsAnsweredOnce) {
    auto load = [](DesktopAdvertsTest& t) { t.adverts->Load(kVideo, t.heard, *t.heard); };
    auto show = [](DesktopAdvertsTest& t) { t.adverts->Show(kVideo, t.heard, *t.heard); };
    auto none = [](DesktopAdvertsTest&) {};
    // The empty placement's line has two spaces because the listener joins an empty id between
    // them. With a video on screen the answer is ALREADY_SHOWING even though that video's load is
    // used up, so this check wins over NOT_READY.
    const FailureCase cases[] = {
        {"load failure switched on", [](auto& t) { t.adverts->failLoads = true; }, load,
         "load failed Rewarded_Android NO_FILL"},
        {"empty placement", none, [](auto& t) { t.adverts->Load("", t.heard, *t.heard); },
         "load failed  INVALID_ARGUMENT"},
        {"show failure switched on",
         [](auto& t) {
             // Loads first, so that there is a video to show and the failure comes from the switch
             // rather than from a missing load.
             t.LoadVideo();
             t.adverts->failShows = true;
         },
         show, "show failed Rewarded_Android INTERNAL_ERROR"},
        {"nothing loaded", none, show, "show failed Rewarded_Android NOT_READY"},
        {"a video on screen", [](auto& t) { t.StartVideo(); }, show,
         "show failed Rewarded_Android ALREADY_SHOWING"},
        {"missing overlay",
         [](auto& t) {
             t.LoadVideo();
             t.adverts->overlayTemplate = "Prefabs/Other/NoSuchOverlay";
         },
         show, "show failed Rewarded_Android INTERNAL_ERROR"},
        {"empty game id", none,
         [](auto& t) { t.adverts->Initialize("", false, t.heard, *t.heard); },
         "init failed INVALID_ARGUMENT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case from a clean service.
        engine::Destroy(adverts->gameObject());
        // The failure switches and the template path are fields of the component, so a new one
        // drops what the last case set. The cases reach it through the fixture's pointer, which is
        // why that pointer must be replaced before arrange runs.
        adverts = engine::CreateGameObject("Adverts")->AddComponent<DesktopAdverts>();
        Frame();
        c.arrange(*this);
        // Comes after the frame and arrange, so neither the old service's end nor the setup can
        // add to the one expected line.
        heard->lines.clear();
        c.request(*this);
        Frame();
        EXPECT_EQ(heard->lines, std::vector<std::string>({c.answer}));
        Frames(5);
        EXPECT_EQ(heard->lines.size(), 1u);
    }
}

TEST_F(DesktopAdvertsTest, ASwitchedOffFailureLoadsAgain) {
    adverts->failLoads = true;
    LoadVideo();
    // LoadVideo has already run a frame, so the first load is answered as a failure before the
    // switch goes back.
    adverts->failLoads = false;
    LoadVideo();
    EXPECT_TRUE(adverts->IsLoaded(kVideo));
    EXPECT_EQ(heard->lines.back(), "loaded Rewarded_Android");
}

TEST_F(DesktopAdvertsTest, AnswersComeFromTheFrameLoopNeverInsideTheRequest) {
    adverts->Initialize("4857612", false, heard, *heard);
    adverts->Load(kVideo, heard, *heard);
    EXPECT_TRUE(heard->lines.empty());
    EXPECT_FALSE(adverts->isInitialized());
    Frame();
    // One frame delivers both answers, in the order of the requests.
    EXPECT_EQ(heard->lines, std::vector<std::string>({"init complete", "loaded Rewarded_Android"}));
    EXPECT_TRUE(adverts->isInitialized());

    adverts->Show(kVideo, heard, *heard);
    EXPECT_EQ(heard->lines.size(), 2u);
    EXPECT_FALSE(adverts->overlay()) << "the overlay comes up with the answer";
    Frame();
    EXPECT_EQ(heard->lines.back(), "started Rewarded_Android");
}

TEST_F(DesktopAdvertsTest, AListenerWhoseOwnerIsGoneHearsNothing) {
    // The listener outlives the object that asked; the answers must not reach it.
    engine::GameObject* asker = engine::CreateGameObject("Asker");
    engine::Component& owner = *asker->AddComponent<engine::RectTransform>();
    adverts->Load(kVideo, heard, owner);
    // Asked before the load has been answered. The overlay still comes up, so the show is settled
    // after the load it depends on.
    adverts->Show(kVideo, heard, owner);
    engine::Destroy(*asker);
    Frame();
    Frame();
    EXPECT_TRUE(adverts->overlay()) << "the loaded video still plays";
    engine.RunFor(6.0f);
    EXPECT_FALSE(adverts->overlay()) << "and runs its course";
    EXPECT_TRUE(heard->lines.empty());
}

TEST_F(DesktopAdvertsTest, ABannerLoadsShowsAndHides) {
    std::vector<std::string> said;
    // The empty id takes the error callback, which is why the expected list starts with "error".
    // The callbacks write to a local list by reference, so the frames that call them must run
    // within this test.
    adverts->LoadBanner("", {[&] { said.push_back("loaded"); },
                             [&](const std::string&) { said.push_back("error"); }});
    adverts->LoadBanner("Banner", {[&] { said.push_back("loaded"); }, nullptr});
    adverts->ShowBanner(
        "Banner", {nullptr, [&] { said.push_back("shown"); }, [&] { said.push_back("hidden"); }});
    EXPECT_TRUE(said.empty());
    // Settles both loads and the show in a single frame, in the order asked.
    Frame();
    EXPECT_TRUE(adverts->bannerVisible());
    adverts->HideBanner();
    Frame();
    EXPECT_FALSE(adverts->bannerVisible());
    EXPECT_EQ(said, std::vector<std::string>({"error", "loaded", "shown", "hidden"}));
}

}  // namespace
}  // namespace services
