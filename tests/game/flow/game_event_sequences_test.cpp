// The win, lose and congratulation sequences of the game state on a small board with the three
// launcher slots: the bonus launch, the progress stored, the offer to continue.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/api.h"
#include "engine/settings/settings.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/flow/player_data.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/level_count.h"
#include "game/levels/map_manager.h"
#include "game/shooting/boost_manager.h"
#include "game/shooting/shooter_fixture.h"
#include "game/ui/ui_panel_manager.h"
#include "tests/support/step_until.h"

namespace game {
namespace {

/// A sound player that notes what it is asked to play, by channel.
class Heard : public SoundManager {
public:
    void Start() override {}
    void PlayPlayerSound(const std::string& soundName) override { player.push_back(soundName); }
    void PlayUISound(const std::string& soundName) override { ui.push_back(soundName); }
    // Overriding one overload hides the others of that name in this class, so the
    // using-declaration below keeps them callable.
    void PlayOtherSound(const std::string& soundName) override { other.push_back(soundName); }
    using SoundManager::PlayOtherSound;

    static int Times(const std::vector<std::string>& channel, const std::string& clip) {
        return static_cast<int>(std::count(channel.begin(), channel.end(), clip));
    }
    std::vector<std::string> player, ui, other;
};

// Adds two recorders to the shooter board: the sounds asked for and the states entered. A test
// sets up moves and slots, sets a state, steps the engine with Until and then reads the recorders.
class SequencesTest : public testing::ShooterFixture {
protected:
    SequencesTest() {
        heard = engine::CreateGameObject("Sound")->AddComponent<Heard>();
        // The move count is read at the moment the banner state comes, which shows how many moves
        // the bonus launch left unspent. The subscription is held in a member so that it lasts as
        // long as the fixture.
        states = GameEvent::OnStatus.Subscribe([this](GameState s) {
            entered.push_back(s);
            if (s == GameState::GameWinBanner)
                movesAtBanner = MapManager::Instance()->LimitAmount();
        });
    }
    // A launch throws the ball up with the bubble sound, once per launch.
    int Launches() const { return Heard::Times(heard->other, PrefabPath::AUDIO_CLIP_BUBBLE); }
    // Counts entries, not the present state, so a sequence that ran twice shows as 2.
    int Entered(GameState state) const {
        return static_cast<int>(std::count(entered.begin(), entered.end(), state));
    }
    // Gives the seconds stepped from this call on, not from the start of the test, or -1 once the
    // limit has passed. That is why callers first check that the result is above 0.
    double Until(GameState state, double limit = 10) {
        return testing_support::StepUntil(
            engine, [state] { return CurrentGameState() == state; }, limit, kFrame);
    }
    static engine::Settings& Store() { return engine::Engine::current().settings(); }

    Heard* heard = nullptr;
    engine::Subscription states;
    std::vector<GameState> entered;
    // No real move count is negative, so -1 means that the banner was never reached.
    float movesAtBanner = -1;
};

TEST_F(SequencesTest, ThreeMovesLeftLaunchTheCatapultBallOnceAndThreeNextBalls) {
    Playing();
    ASSERT_TRUE(Current());
    ASSERT_TRUE(Next());
    // Held as a Ref because the ball is destroyed during the sequence: the Ref then tests false,
    // where a raw pointer would dangle. It has to be taken now, since the catapult is empty
    // afterwards.
    engine::Ref<BallBase> catapultBall = Current();
    SetMoves(3);

    SetState(GameState::GameWinProccess);
    EXPECT_TRUE(GameEvent::Instance()->winStarted);
    // Checked before any call to Until: the sound belongs to the start of the sequence, not to a
    // later step of it.
    EXPECT_EQ(Heard::Times(heard->player, PrefabPath::AUDIO_CLIP_GAMEWIN), 1);
    const double banner = Until(GameState::GameWinBanner);
    // With frames of 1/60 s the sum below is 3.35 s, of which the three passes take 0.35 s.
    ASSERT_GT(banner, 0);
    // The caption, the fall, three passes of a tenth and a frame, then the last flight.
    EXPECT_NEAR(banner, 1 + 1 + 3 * (0.1 + kFrame) + 1, 0.15);

    EXPECT_EQ(Launches(), 4) << "the catapult's ball once, then one next ball per move";
    EXPECT_EQ(movesAtBanner, 0);
    EXPECT_EQ(Next(), nullptr) << "no move left, no next ball";
    EXPECT_EQ(Current(), nullptr) << "the launched ball left the catapult";
    EXPECT_FALSE(catapultBall) << "a bonus ball goes shortly after its launch";
    EXPECT_EQ(Heard::Times(heard->player, PrefabPath::AUDIO_CLIP_APLAUDS), 1);

    // Measured from the banner, where the previous wait stopped.
    ASSERT_NEAR(Until(GameState::GameWinMenu), 2.5, 0.05);
}

TEST_F(SequencesTest, NoMoveAndNoNextBallLaunchOnlyTheCatapultBallAndGoOnAfterAFrame) {
    Playing();
    SetMoves(0);
    // Emptied so that the catapult's ball is the one ball left to launch.
    secondSlot->setBusy(nullptr);

    SetState(GameState::GameWinProccess);
    const double banner = Until(GameState::GameWinBanner);
    // About 3.02 s: the same caption, fall and flight as with moves left, but a single frame in
    // place of the three passes.
    EXPECT_NEAR(banner, 1 + 1 + kFrame + 1, 0.05);
    EXPECT_EQ(Launches(), 1);
}

// The catapult still holds the ball it fired: landed, or still flying.
class WinningShotTest : public SequencesTest, public ::testing::WithParamInterface<bool> {};

// Runs once for a landed ball and once for a flying one. With no moves and an empty second slot, a
// launch could come from the catapult alone, so a count of 0 shows that the fired ball was left
// out.
TEST_P(WinningShotTest, TheBallOfTheWinningShotIsNoBonus) {
    const bool stillFlying = GetParam();
    Playing();
    BallBase* fired = Current();
    ASSERT_TRUE(fired);
    // A flying ball is known by its speed, a landed one by its cleared shoot flag. Either sign has
    // to be enough to keep the ball out of the bonus.
    if (stillFlying)
        fired->GetComponent<engine::Rigidbody2D>()->velocity = {0, 15};
    else
        fired->setShootball(false);
    SetMoves(0);
    secondSlot->setBusy(nullptr);

    SetState(GameState::GameWinProccess);
    ASSERT_GT(Until(GameState::GameWinBanner), 0);
    EXPECT_EQ(Launches(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shots, WinningShotTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "flying" : "landed"; });

TEST_F(SequencesTest, ALauncherThatNeverRefillsEndsTheBonusInsteadOfHoldingTheWin) {
    Playing();
    // With this slot gone the catapult gets no new ball after its first launch, although three
    // moves are left.
    engine::Destroy(secondSlot->gameObject());
    SetMoves(3);

    SetState(GameState::GameWinProccess);
    const double banner = Until(GameState::GameWinBanner);
    ASSERT_GT(banner, 0) << "the bonus launch never ended";
    // The limit of 3.2 s lies below the 3.35 s that three full passes take, so the bonus has to
    // give up early and not merely run out of passes.
    EXPECT_LT(banner, 1 + 1 + 1 + 0.2);
    EXPECT_EQ(Launches(), 1) << "the catapult's ball flies once, not on every pass";
    // A pass that launches nothing must not use up a move.
    EXPECT_EQ(movesAtBanner, 3);
    EXPECT_EQ(Count(engine::LogLevel::Info, "gives no bonus ball"), 1);
}

TEST_F(SequencesTest, ASecondWinOfTheLevelResetsTheBoostsAgainButRunsNoSecondSequence) {
    Playing();
    SetMoves(0);
    SetState(GameState::GameWinProccess);
    // Leaves the win state while its sequence is still under way, so that the state can be entered
    // a second time.
    SetState(GameState::GamePause);
    // A value other than 0, so that the reset by the second win can be seen.
    DataManager::Instance()->setColorLamb(2);

    SetState(GameState::GameWinProccess);
    // Read before the engine steps on: the reset comes with the state change and does not wait for
    // the sequence.
    EXPECT_EQ(DataManager::Instance()->ColorLamb(), 0);
    ASSERT_GT(Until(GameState::GameWinMenu), 0);
    EXPECT_EQ(Heard::Times(heard->player, PrefabPath::AUDIO_CLIP_GAMEWIN), 1);
    EXPECT_EQ(Entered(GameState::GameWinBanner), 1);
    EXPECT_EQ(Entered(GameState::GameWinMenu), 1);
}

// The progress a win stores, on a board with nothing to score (thresholds 100, 200, 300).
struct Progress {
    const char* what;
    int level;
    // What the store holds for the level before the win.
    int storedStars, storedScore;
    int score;
    // The stars this win earns, followed by what the store must hold afterwards: the better of old
    // and new, for stars and score separately.
    int stars, bestStars, bestScore;
};

class WinProgressTest : public SequencesTest, public ::testing::WithParamInterface<Progress> {};

TEST_P(WinProgressTest, StoresWonAndTheBestStarsAndScore) {
    const Progress& p = GetParam();
    Board("0 0 0 0 0 0 0 0 0 0 0", 0);
    DataManager& data = *DataManager::Instance();
    data.setCurrentLevel(p.level);
    data.setLevelStars(p.level, p.storedStars);
    data.setLevelScore(p.level, p.storedScore);
    data.setScore(p.score);
    SetState(GameState::GameWinProccess);
    ASSERT_GT(Until(GameState::GameWinBanner), 0);

    // The default of 0 cannot pass for a stored win.
    EXPECT_EQ(Store().GetInt(PlayerData::kWonKey, 0), 1);
    EXPECT_EQ(data.levelStars, p.stars);
    EXPECT_EQ(data.getLevelStars(p.level), p.bestStars);
    EXPECT_EQ(data.getLevelScore(p.level), p.bestScore);
    EXPECT_EQ(data.currentLevel(), p.level) << "the dialogs still name the level won";
}

// With the thresholds above, 250 points earn 2 stars, 150 earn 1, 40 earn none and 350 earn 3. In
// "worseThanBefore" the stored 3 stars and 900 points outlast a win of 1 star and 150 points.
INSTANTIATE_TEST_SUITE_P(Wins, WinProgressTest,
                         ::testing::Values(Progress{"first", 1, 0, 0, 250, 2, 2, 250},
                                           Progress{"worseThanBefore", 3, 3, 900, 150, 1, 3, 900},
                                           Progress{"noStar", 2, 0, 0, 40, 0, 0, 40},
                                           Progress{"theLastLevel", 60, 1, 120, 350, 3, 3, 350}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(LevelCountTest, CountsTheShippedLevelFiles) {
    engine::Engine engine;
    engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
    EXPECT_EQ(LevelCount(), 60);
    engine::Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/game/flow");
    // The count follows the content root: the 60 found under the previous root must not be
    // remembered.
    EXPECT_EQ(LevelCount(), 0);
    engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
}

// The offer to continue comes 1.5 s after the caption, unless moves came back meanwhile.
struct Loss {
    const char* what;
    // Moves given back one second after the caption, half a second before the offer is due; 0
    // leaves the count alone.
    float movesAddedMeanwhile;
    GameState after;
};

class LoseActionTest : public SequencesTest, public ::testing::WithParamInterface<Loss> {};

TEST_P(LoseActionTest, OffersToContinueOnlyWithNoMoveLeft) {
    const Loss& l = GetParam();
    Playing();
    SetMoves(0);
    SetState(GameState::OutOfMoves);
    EXPECT_EQ(Heard::Times(heard->player, PrefabPath::AUDIO_CLIP_OUTOFMOVE), 1);
    Seconds(1.0f);
    if (l.movesAddedMeanwhile > 0) SetMoves(l.movesAddedMeanwhile);
    // Brings the total to 1.55 s, just past the 1.5 s at which the offer is decided.
    Seconds(0.55f);
    EXPECT_EQ(CurrentGameState(), l.after);
    // The comparison on the right counts as 1 or 0, so the banner must be entered once in the
    // first case and not at all in the second.
    EXPECT_EQ(Entered(GameState::GameFailedBanner), l.after == GameState::GameFailedBanner);
    // The caption has gone either way.
    engine::Ref<BaseUI> tips = UIPanelManager::Instance()->GetBaseUI(PrefabPath::UIPANEL_TIPS);
    // The panel may be absent from the pool, and then there is no caption left to check.
    if (tips) {
        EXPECT_FALSE(tips->gameObject().activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Losses, LoseActionTest,
                         ::testing::Values(Loss{"noMove", 0, GameState::GameFailedBanner},
                                           Loss{"movesBought", 5, GameState::OutOfMoves}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SequencesTest, GivingUpPlaysTheGameOverSound) {
    SetState(GameState::GameOver);
    EXPECT_EQ(Heard::Times(heard->player, PrefabPath::AUDIO_CLIP_GAMEFAIL), 1);
}

TEST_F(SequencesTest, WaitAfterCloseResumesPlayOneSecondLater) {
    Playing();
    SetState(GameState::WaitAfterClose);
    const double resumed = Until(GameState::GamePlaying, 3);
    EXPECT_NEAR(resumed, 1, 0.05);
}

/// The map's entry after a win, on the shipped content (60 levels) with a canvas for panels.
class CongratulationTest : public SequencesTest {
protected:
    CongratulationTest() {
        auto* canvas = engine::CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // Asked for: shown, or logged as missing where the content has no such panel yet.
    int Asked() const {
        engine::Ref<BaseUI> panel =
            UIPanelManager::Instance()->GetBaseUI(PrefabPath::UIPANEL_CONGRATULATION);
        // A pooled panel counts by whether it is active. Without one, the logged errors that name
        // it are counted, so a single request gives 1 by either way.
        if (panel) return panel->gameObject().activeSelf() ? 1 : 0;
        return Count(engine::LogLevel::Error, PrefabPath::UIPANEL_CONGRATULATION);
    }
    // The won flag and the open level are set first because entering the map reads them. Passing
    // through GameStart makes Level a newly entered state on each call.
    void EnterTheMap(int won, int openLevel) {
        Store().SetInt(PlayerData::kWonKey, won);
        DataManager::Instance()->setCurrentLevel(openLevel);
        SetState(GameState::GameStart);
        SetState(GameState::Level);
    }
};

TEST_F(CongratulationTest, TheLastLevelWonShowsItOnceAndResetsWon) {
    // A score above 0 marks the last level as won. The panel needs this together with the won flag
    // and level 60 being open; the next test takes these conditions away.
    DataManager::Instance()->setLevelScore(60, 1200);
    EnterTheMap(1, 60);
    EXPECT_EQ(Asked(), 1);
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(Store().GetInt(PlayerData::kWonKey, -1), 0);

    UIPanelManager::Instance()->HideAllPanel();
    UIPanelManager::Instance()->missingTemplates.clear();
    // Asked would otherwise still count the error logged by the first visit.
    logs.Clear();
    SetState(GameState::GameStart);
    SetState(GameState::Level);
    EXPECT_EQ(Asked(), 0);
}

TEST_F(CongratulationTest, AnyOtherWinOnlyResetsWon) {
    struct Case {
        const char* what;
        int openLevel;
        int lastLevelScore;
    };
    for (const Case& c : {Case{"a middle level", 5, 0},
                          // The win of level 59 opens level 60, which is not won yet.
                          Case{"the level before the last", 60, 0}}) {
        SCOPED_TRACE(c.what);
        UIPanelManager::Instance()->missingTemplates.clear();
        DataManager::Instance()->setLevelScore(60, c.lastLevelScore);
        EnterTheMap(1, c.openLevel);
        // The log is not cleared between the cases, as the count has to stay 0 through the whole
        // test.
        EXPECT_EQ(Asked(), 0);
        EXPECT_EQ(Store().GetInt(PlayerData::kWonKey, -1), 0);
    }
    // No win since the map was last entered.
    UIPanelManager::Instance()->missingTemplates.clear();
    // Now the last level is open and has a score, so the won flag of 0 is the one thing that holds
    // the panel back.
    DataManager::Instance()->setLevelScore(60, 1200);
    EnterTheMap(0, 60);
    EXPECT_EQ(Asked(), 0);
}

}  // namespace
}  // namespace game
