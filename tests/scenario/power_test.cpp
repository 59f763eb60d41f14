// The powers on the real game scene and real levels: set off by a special piece beside a
// landing, by a fired power ball, by the dart, and armed through the power meter.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/loader.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/shooting/power_manager.h"
#include "game/ui/ui_panel_manager.h"
#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

// Catalogue numbers of the pieces the scenarios place.
constexpr int kDeer = 4;  // not a colour of level 1, so it matches nothing there
constexpr int kPig = 9;
constexpr int kFirePiece = 14;
constexpr int kWaterPiece = 16;
constexpr int kGrowPiece = 17;
constexpr int kStone = 18;

// Level 1: a TOP board filling rows 0-4 of its ten; the scenarios place pieces under it.
constexpr int kLevel = 1;
// Level 9: a turning cluster whose centre piece stands in row 4.
constexpr int kTurningLevel = 9;

using Cells = std::set<std::pair<int, int>>;

class Power : public ScenarioFixture {
protected:
    void SetUp() override { PowerManager::Instance()->powerups = Powerups::NONE; }
    void TearDown() override { PowerManager::Instance()->powerups = Powerups::NONE; }

    /// Counts the entries into `GamePlaying` and the starts of "sound/boom" on the player
    /// channel from now on.
    void Listen() {
        playing = 0;
        booms = 0;
        status = GameEvent::OnStatus.Subscribe(
            [this](GameState state) { playing += state == GameState::GamePlaying; });
        auto sound = SoundManager::Instance();
        ASSERT_TRUE(sound);
        auto channels = sound->gameObject().GetComponents<engine::AudioSource>();
        ASSERT_EQ(channels.size(), 4u);
        playerChannel = channels[2];
    }
    /// Called after every frame: a boom that starts, or starts again, is counted.
    void HearBooms() {
        if (!playerChannel) return;
        const bool boom = playerChannel->isPlaying() && playerChannel->clip() &&
                          playerChannel->clip()->name == "boom";
        const float at = boom ? playerChannel->time() : 0;
        if (boom && (!wasBoom || at < lastBoomTime)) ++booms;
        wasBoom = boom;
        lastBoomTime = at;
    }
    /// Plays the turn to its end, hearing the booms, then a second more in which nothing may
    /// give play back again.
    void FinishTurn() {
        ASSERT_TRUE(PlayTurn(10, [this] { HearBooms(); }));
        for (int i = 0; i < 60; ++i) {
            engine.Step(kFrame);
            HearBooms();
        }
        EXPECT_EQ(playing, 1) << "play is given back once";
        EXPECT_EQ(State(), GameState::GamePlaying);
    }
    /// The next ball reaches the catapult and a tap in the band fires it.
    void ExpectTheNextShotFires() {
        ASSERT_TRUE(Loaded());
        engine::Ref<BallBase> next = LoadedBall();
        const engine::Vector3 at = next->transform().position();
        Tap({at.x + 0.3f, -1});
        EXPECT_EQ(State(), GameState::BlockedGame);
        ASSERT_TRUE(next);
        EXPECT_GT(next->GetComponent<engine::Rigidbody2D>()->velocity.sqrMagnitude(), 0);
        EXPECT_TRUE(PlayTurn());
    }
    /// Living objects whose name begins with the text.
    static int Named(const std::string& prefix) {
        int n = 0;
        for (auto& o : engine::Engine::current().world().objects())
            n += o->alive() && o->name().rfind(prefix, 0) == 0;
        return n;
    }
    static bool Empty(const Cells& cells) {
        return std::all_of(cells.begin(), cells.end(),
                           [](const auto& c) { return BallAt(c.first, c.second) == nullptr; });
    }
    static bool Full(const Cells& cells) {
        return std::all_of(cells.begin(), cells.end(),
                           [](const auto& c) { return BallAt(c.first, c.second) != nullptr; });
    }
    /// The score of the balls, in the order destroyed: from the sixth on four times.
    int ScoreOf(const std::vector<int>& kinds) const {
        int score = 0;
        for (size_t i = 0; i < kinds.size(); ++i) score += Kind(kinds[i]).score * (i >= 5 ? 4 : 1);
        return score;
    }

    engine::Subscription status;
    int playing = 0;
    int booms = 0;
    engine::Ref<engine::AudioSource> playerChannel;
    bool wasBoom = false;
    float lastBoomTime = 0;
};

TEST_F(Power, TheGameSceneHoldsTheFourButtonsTheMeterReads) {
    Open(1);
    UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_GAME);
    PowerManager& meter = *PowerManager::Instance();
    meter.Clear();
    meter.Init();
    EXPECT_EQ(meter.poweritem, (std::map<ItemColor, float>{{ItemColor::CAT, 0},
                                                           {ItemColor::FROG, 0},
                                                           {ItemColor::BEAR, 0},
                                                           {ItemColor::BIRD, 0}}));
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(Power, ALandingBesideAFirePieceBlowsUpItsCellAndTheSixAround) {
    Open(kLevel);
    // The fire piece in row 5 (shifted) with pigs in the free cells around it.
    Place(kFirePiece, 5, 4);
    for (auto [row, col] : {std::pair{5, 3}, {5, 5}, {6, 5}}) Place(kPig, row, col);
    const Cells blown{{4, 4}, {4, 5}, {5, 3}, {5, 4}, {5, 5}, {6, 4}, {6, 5}};
    const Cells beside{{4, 3}, {4, 6}, {3, 4}, {3, 5}};
    Listen();
    FireUnder(kDeer, 6, 4);

    FinishTurn();

    EXPECT_TRUE(Empty(blown));
    EXPECT_TRUE(Full(beside));
    // In the cells' order: two bears, a pig, the piece, a pig, the landed deer, a pig.
    EXPECT_EQ(Score(), ScoreOf({1, 1, kPig, kFirePiece, kPig, kDeer, kPig}));
    EXPECT_EQ(booms, 3);
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
    ExpectTheNextShotFires();
}

TEST_F(Power, AFiredTriplePowerBallBlowsUpTheSevenCellsAroundTheBallItHit) {
    Open(kLevel);
    // Only the pig is in the way of the shot; the cells beside it are filled but one.
    Place(kPig, 5, 4);
    Place(kPig, 5, 3);
    Place(kPig, 6, 4);
    const int before = BoardBalls();
    BallBase* shot = FireUnder(kDeer, 6, 5);
    ASSERT_TRUE(shot);
    shot->setPowerUp(Powerups::TRIPLE);
    Listen();

    FinishTurn();

    EXPECT_TRUE(Empty({{4, 4}, {4, 5}, {5, 3}, {5, 4}, {5, 5}, {6, 4}, {6, 5}}));
    EXPECT_TRUE(Full({{4, 3}, {4, 6}, {3, 4}, {3, 5}}));
    // The landed ball is destroyed first, then the five standing in the seven cells.
    EXPECT_EQ(BoardBalls(), before - 5);
    EXPECT_EQ(Score(), ScoreOf({kDeer, 1, 1, kPig, kPig, kPig}));
    EXPECT_EQ(booms, 3);
    ExpectTheNextShotFires();
}

TEST_F(Power, WaterShattersTheRowNearestFirst) {
    Open(kLevel);
    Place(kWaterPiece, 5, 4);
    // Nearest first: 3, then 2 and 6 (either way), then 1, then 8; 5 and 7 stay free.
    const std::vector<std::vector<int>> groups{{4}, {3}, {2, 6}, {1}, {8}};
    std::vector<std::pair<int, engine::Ref<BallBase>>> row;
    row.emplace_back(4, BallAt(5, 4));
    for (int col : {1, 2, 3, 6, 8}) row.emplace_back(col, Place(kPig, 5, col));
    Listen();
    engine::Ref<BallBase> landed = FireUnder(kDeer, 6, 4);

    std::vector<float> gone(row.size(), -1);
    ASSERT_TRUE(PlayTurn(10, [&] {
        for (size_t i = 0; i < row.size(); ++i)
            if (!row[i].second && gone[i] < 0) gone[i] = Now();
    }));

    auto goneAt = [&](int col) {
        for (size_t i = 0; i < row.size(); ++i)
            if (row[i].first == col) return gone[i];
        return -1.0f;
    };
    float last = 0;
    for (const auto& group : groups) {
        for (int col : group) {
            SCOPED_TRACE(col);
            const float t = goneAt(col);
            ASSERT_GE(t, 0) << "still on the board";
            EXPECT_GT(t, last) << "shattered before a nearer ball";
        }
        for (int col : group) last = std::max(last, goneAt(col));
    }
    EXPECT_TRUE(landed) << "the landing's own row is another";
    EXPECT_TRUE(Full({{4, 3}, {4, 4}, {4, 5}}));
    EXPECT_EQ(playing, 1);
}

TEST_F(Power, GrowClimbsSixRowsAndOnlyCracksAStone) {
    Open(kLevel);
    // The piece in row 6 with a stone above it; the level's balls fill rows 0 to 4 above.
    engine::Ref<BallBase> piece = Place(kGrowPiece, 6, 4);
    engine::Ref<BallBase> stone = Place(kStone, 5, 4);
    std::vector<engine::Ref<BallBase>> climbed{BallAt(4, 4), BallAt(3, 4), BallAt(2, 4),
                                               BallAt(1, 4)};
    engine::Ref<BallBase> seventh = BallAt(0, 4);
    ASSERT_TRUE(seventh);
    Listen();
    FireUnder(kDeer, 7, 4);

    FinishTurn();

    for (const auto& ball : climbed) EXPECT_FALSE(ball) << "a ball under the leaves stays";
    EXPECT_TRUE(seventh) << "the seventh row is beyond the leaves";
    ASSERT_TRUE(stone) << "a stone is only hit";
    EXPECT_FALSE(stone->destroyed());
    EXPECT_EQ(stone->GetComponent<engine::SpriteRenderer>()->sprite,
              Loader::loaderResource<engine::Sprite>("Sprites/Stone_break"));
    EXPECT_TRUE(piece) << "the piece is not destroyed by its own leaves";
    EXPECT_EQ(Named("leafeffect_begin"), 0);
    ExpectTheNextShotFires();
}

TEST_F(Power, GrowStopsAtAGap) {
    Open(kLevel);
    // The piece hangs from a pig beside the gap above it.
    Place(kPig, 5, 3);
    engine::Ref<BallBase> piece = Place(kGrowPiece, 6, 4);
    engine::Ref<BallBase> above = BallAt(4, 4);
    Listen();
    FireUnder(kDeer, 7, 4);

    FinishTurn();

    EXPECT_TRUE(piece);
    EXPECT_TRUE(above) << "the leaves do not cross the gap";
    EXPECT_EQ(Score(), 0);
}

TEST_F(Power, ADartSetsOffWaterOnTheBallItHits) {
    Open(kLevel);
    std::vector<engine::Ref<BallBase>> hitRow;
    for (int col = 0; col < 11; ++col) hitRow.emplace_back(BallAt(4, col));
    BallBase* dart = FireUnder(kDeer, 5, 4);
    ASSERT_TRUE(dart);
    dart->setBoost(BoostType::DartBoost);
    Listen();

    FinishTurn();

    for (const auto& ball : hitRow) EXPECT_FALSE(ball) << "the hit ball's row is shattered";
    // The dart and the eleven balls of the row; every kind of level 1 scores the same, so
    // the order within the row does not change the sum.
    EXPECT_EQ(Score(), ScoreOf({kDeer, 5, 5, 5, 1, 1, 1, 3, 3, 3, 5, 5}));
    EXPECT_TRUE(Full({{3, 0}, {3, 5}, {3, 9}}));
    ExpectTheNextShotFires();
}

TEST_F(Power, ThePowerArmedThroughTheMeterGoesOffWhereTheShotLandsAndIsSpent) {
    Open(kLevel);
    ASSERT_TRUE(Loaded());
    engine::Ref<BallBase> armed = LoadedBall();
    PowerManager::Instance()->applyPower(ItemColor::CAT);
    ASSERT_EQ(PowerManager::Instance()->powerups, Powerups::FIRE);
    ASSERT_EQ(armed->power(), Powerups::FIRE);
    const int before = BoardBalls();
    Listen();

    // Straight up from the catapult into the bottom of the board.
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 at = armed->transform().position();
    const engine::Vector3 finger = camera->WorldToScreenPoint({at.x, -1, 0});
    engine::Input::InjectMouse({finger.x, finger.y}, true);
    engine.Step(kFrame);
    engine.Step(kFrame);
    engine::Input::InjectMouse({finger.x, finger.y}, false);
    engine.Step(kFrame);
    ASSERT_EQ(State(), GameState::BlockedGame);
    FinishTurn();

    EXPECT_FALSE(armed);
    // The hit ball's cell and at least the two above it in the bottom row's neighbourhood.
    EXPECT_LE(BoardBalls(), before - 3);
    EXPECT_EQ(booms, 3);
    EXPECT_EQ(PowerManager::Instance()->powerups, Powerups::NONE);
    ExpectTheNextShotFires();
}

TEST_F(Power, OnATurningLevelAPowerThatDestroysTheCentreWinsTheLevel) {
    Open(kTurningLevel);
    ASSERT_TRUE(BallAt(4, 5));
    ASSERT_EQ(BallAt(4, 5)->itemKind(), &Kind(12));
    // Straight up between columns 1 and 2 of row 4: the first ball met is (4, 2), in the
    // centre's row.
    BallBase* shot = FireUnder(kDeer, 5, 1);
    ASSERT_TRUE(shot);
    shot->setPowerUp(Powerups::WATER);

    ASSERT_TRUE(StepUntil([] { return State() == GameState::GameWinProccess; }, 6));
    EXPECT_FALSE(BallAt(4, 5));
    EXPECT_TRUE(MapManager::Instance()->checkLevelComplete());
}

}  // namespace
}  // namespace game::scenario
