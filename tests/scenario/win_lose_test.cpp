// The end of a level on the real game scene: the win with its bonus balls and stored progress,
// the loss with the offer to continue and the advert's continue, and the first level's tutorial.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/settings/settings.h"
#include "game/board/color_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/target_manager.h"
#include "game/ui/ui_panel_manager.h"
#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

// Catalogue number of the piece that WinWithOneShot expects at (4, 4) before it fires.
constexpr int kBear = 1;
// Layer of the balls that sit on the board; the bonus count uses it to leave those out.
constexpr int kBallLayer = 9;

// Keeps a history of the states entered, because a test that only polls State() between frames
// could miss one that was passed through quickly.
class WinLose : public ScenarioFixture {
protected:
    // Subscribes on construction, before a test calls Open, so the states entered while a level
    // loads are recorded too.
    WinLose() {
        states = GameEvent::OnStatus.Subscribe([this](GameState s) {
            entered.push_back(s);
            if (s == GameState::GameWinBanner) {
                // Moves and score are read inside the event, at the moment the banner state is
                // announced, so nothing that happens later in that frame can change the values the
                // test compares.
                movesAtBanner = MapManager::Instance()->LimitAmount();
                scoreAtBanner = Score();
            }
        });
    }
    // The bears at (4, 3..5) of level 1 with a free cell under them.
    engine::Vector2 UnderTheBears() const {
        const engine::Vector3 p = Cell(5, 4)->transform().position();
        return {p.x, p.y};
    }
    void MakeCurrentBall(ItemColor color) {
        // Needs a ball in the launcher, which is why the tests assert Loaded() before they come
        // here.
        controller->shootball()->GetComponent<ColorManager>()->SetColor(color);
    }
    /// Fires the current ball as a bear at the bears, which clear: one bear is the target.
    void WinWithOneShot() {
        // Replaces the target of the level already open, so Open has to run first; the bears must
        // also still be in place.
        auto target = std::make_shared<TargetManager>(TargetType::ANIMAL);
        std::string error;
        ASSERT_TRUE(target->setTarget("1,1", error)) << error;
        MapManager::Instance()->targetManager = target;
        // Checks the board layout first, so a changed level fails here and not later as a win that
        // never comes.
        ASSERT_EQ(BallAt(4, 4)->itemKind(), &Kind(kBear));
        MakeCurrentBall(ItemColor::BEAR);
        Tap(AimAt(UnderTheBears()));
        ASSERT_EQ(State(), GameState::BlockedGame);
    }
    /// Fires the current ball, of a colour the level lacks, so that it clears nothing.
    void MissWithOneShot() {
        MakeCurrentBall(ItemColor::DEER);
        Tap(AimAt(UnderTheBears()));
    }
    bool Entered(GameState state) const {
        return std::find(entered.begin(), entered.end(), state) != entered.end();
    }
    // Returns the seconds waited, or -1 when the limit runs out. The -1 fails both the "greater
    // than 0" checks and the EXPECT_NEAR checks of the callers. Time moves in whole frames, hence
    // their tolerance of 0.05.
    double Until(GameState state, float limit = 10) {
        const float start = Now();
        if (!StepUntil([state] { return State() == state; }, limit)) return -1;
        return Now() - start;
    }
    static engine::Ref<BaseUI> Panel(const char* path) {
        return UIPanelManager::Instance()->GetBaseUI(path);
    }
    // A panel that cannot be found counts as not shown.
    static bool Shown(const char* path) {
        engine::Ref<BaseUI> panel = Panel(path);
        return panel && panel->gameObject().activeSelf();
    }
    // A missing panel, child or text component gives an empty string, so the comparison fails with
    // a message instead of the test crashing.
    static std::string Caption() {
        engine::Ref<BaseUI> tips = Panel(PrefabPath::UIPANEL_TIPS);
        engine::Transform* info = tips ? tips->transform().Find("text_info") : nullptr;
        auto* text = info ? info->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
    static engine::Settings& Store() { return engine::Engine::current().settings(); }
    /// The clip the player channel of the sound player is heard playing, "" when silent.
    static std::string HeardOnPlayer() {
        auto sound = SoundManager::Instance();
        if (!sound) return "no sound player";
        auto channels = sound->gameObject().GetComponents<engine::AudioSource>();
        // Guards the fixed index below; the text returned matches no clip name the tests expect.
        if (channels.size() != 4) return "no channels";
        const engine::AudioSource* player = channels[2];
        return player->isPlaying() && player->clip() ? player->clip()->name : "";
    }

    engine::Subscription states;
    std::vector<GameState> entered;
    // Starts at -1, as does the score, so a banner that never came cannot pass for zero moves left
    // or a positive score.
    float movesAtBanner = -1;
    int scoreAtBanner = -1;
};

TEST_F(WinLose, WinningLevelOneDropsTheBoardFiresTheBonusBallsAndStoresTheProgress) {
    Open(1);
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(controller->shootball());
    MapManager::Instance()->setLimitAmount(4);  // three left after the winning shot
    WinWithOneShot();
    ASSERT_GT(Until(GameState::GameWinProccess, 5), 0);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_TIPS));
    EXPECT_EQ(Caption(), "LevelComplete");
    EXPECT_EQ(HeardOnPlayer(), "winsound");
    // The board must still hold balls here, or the check for an empty board a second later would
    // prove nothing.
    EXPECT_GT(BoardBalls(), 0);

    // Balls thrown up from the launcher, each seen once whatever the frame.
    std::vector<engine::Ref<BallBase>> bonus;
    engine::Transform* ballParent = controller->ballsParent();
    auto noteBonus = [&] {
        for (BallBase* ball : engine::FindObjectsOfType<BallBase>()) {
            auto* body = ball->GetComponent<engine::Rigidbody2D>();
            // A bonus ball hangs under the launcher's ball parent, is not on the board layer and
            // is moving up; resting and falling balls are skipped.
            if (ball->transform().parent() != ballParent ||
                ball->gameObject().layer() == kBallLayer || !body || body->velocity.y <= 0)
                continue;
            bool seen = false;
            for (const auto& b : bonus) seen = seen || b.get() == ball;
            if (!seen) bonus.emplace_back(ball);
        }
    };
    const float won = Now();
    ASSERT_TRUE(StepUntil([&] { return Now() - won >= 1.1f; }, 2));
    EXPECT_EQ(BoardBalls(), 0) << "every ball drops a second into the win";

    ASSERT_TRUE(StepUntil(
        [&] {
            noteBonus();
            return State() == GameState::GameWinBanner;
        },
        6));
    // Four moves less the winning shot leaves three, one bonus ball for each, and so no moves at
    // the banner.
    EXPECT_EQ(bonus.size(), 3u);
    EXPECT_EQ(movesAtBanner, 0);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_TIPS)) << "the caption goes with the banner";
    engine.Step(kFrame);
    EXPECT_EQ(HeardOnPlayer(), "aplauds");

    DataManager& data = *DataManager::Instance();
    EXPECT_EQ(Store().GetInt(PlayerData::kWonKey, 0), 1);
    EXPECT_EQ(data.getLevelScore(1), scoreAtBanner);
    EXPECT_GT(scoreAtBanner, 0);
    const MapManager& level = *MapManager::Instance();
    // Each threshold reached adds one: a score past the first two but short of the third gives 1 +
    // 1 + 0 = 2 stars.
    const int stars = (scoreAtBanner >= level.star_1_number()) +
                      (scoreAtBanner >= level.star_2_number()) +
                      (scoreAtBanner >= level.star_3_number());
    EXPECT_EQ(data.getLevelStars(1), stars);
    EXPECT_EQ(data.levelStars, stars);
    EXPECT_EQ(data.currentLevel(), 1) << "the win dialog names the level won";

    // The wait is timed from one frame after the banner was seen, which the tolerance has to
    // absorb.
    EXPECT_NEAR(Until(GameState::GameWinMenu, 4), 2.5, 0.05);
    EXPECT_TRUE(Entered(GameState::GameWinBanner));
}

TEST_F(WinLose, RunningOutOfMovesOffersToContinueAndTheAdvertContinueResumesPlay) {
    Open(1);
    ASSERT_TRUE(Loaded());
    // With a single move, one shot that clears nothing is enough to run out.
    MapManager::Instance()->setLimitAmount(1);
    MissWithOneShot();
    ASSERT_GT(Until(GameState::OutOfMoves, 8), 0);
    EXPECT_TRUE(Shown(PrefabPath::UIPANEL_TIPS));
    EXPECT_EQ(Caption(), "Out of Moves");
    EXPECT_EQ(HeardOnPlayer(), "out_of_move");
    EXPECT_NEAR(Until(GameState::GameFailedBanner, 3), 1.5, 0.05);
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_TIPS));

    // The advert's reward, through the game manager as the offer calls it.
    engine::GameObject* holder = engine::CreateGameObject("GameManager");
    auto* manager = holder->AddComponent<GameManager>();
    manager->setEnabled(false);  // only its continue is wanted here, not the title screen
    manager->GoOnFailed();
    // The only move was spent by the shot, so these five come from the continue.
    EXPECT_EQ(MapManager::Instance()->LimitAmount(), 5);
    EXPECT_EQ(State(), GameState::WaitAfterClose);
    EXPECT_NEAR(Until(GameState::GamePlaying, 3), 1, 0.05);
    EXPECT_TRUE(Loaded()) << "the launcher is ready again";
}

// The parameter is the level number; the recorded states and panel helpers come from the base.
class Tutorial : public WinLose, public ::testing::WithParamInterface<int> {};

TEST_P(Tutorial, ShowsHalfASecondIntoThePlayBannerOfLevelOneOnly) {
    const int level = GetParam();
    Open(level);
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    // Without this, level 2 could pass merely because the banner, and any hint with it, had not
    // come yet.
    ASSERT_TRUE(Entered(GameState::GamePlayBanner)) << "the board settled into the banner";
    EXPECT_EQ(Shown(PrefabPath::UIPANEL_TUTORIAL), level == 1);
}

TEST_F(WinLose, TheFirstShotFiredThroughTheHintClosesIt) {
    Open(1);
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    ASSERT_TRUE(Shown(PrefabPath::UIPANEL_TUTORIAL));
    ASSERT_TRUE(Loaded());
    MissWithOneShot();
    // MissWithOneShot does not check that its tap fired, so it is checked here.
    EXPECT_EQ(State(), GameState::BlockedGame) << "the touch reached the board";
    EXPECT_FALSE(Shown(PrefabPath::UIPANEL_TUTORIAL));
}

INSTANTIATE_TEST_SUITE_P(Levels, Tutorial, ::testing::Values(1, 2),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
}  // namespace game::scenario
