// The desktop keys of play on the real game scene of level 1: the arrows turn the aim line, Up
// and Return fire along it the way a finger does, Space swaps, and a focus loss fires nothing.

#include "game/shooting/keyboard_aim.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/foundation/prefab_path.h"
#include "game/shooting/draw_manager.h"
#include "game/ui/dialog_keys.h"
#include "game/ui/ui_panel_manager.h"
#include "scenario/scenario_fixture.h"

namespace game::scenario {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

// Each test starts on a freshly opened level 1 with a zero throw count. The helpers turn key
// presses into whole frames and read the results back from the aim line and the flying ball.
class KeyboardAimTest : public ScenarioFixture {
protected:
    void SetUp() override {
        Open(1);
        ASSERT_TRUE(Loaded());
        keys = engine::FindObjectOfType<KeyboardAim>();
        ASSERT_TRUE(keys) << "the game scene carries the keyboard's aim";
        // The count rises on every throw, whichever input caused it, so a test that fires more
        // than once compares with a count it took beforehand.
        heard = GameController::OnThrew.Subscribe([this] { ++throws; });
        // The baseline is the move count before any shot. Tests that fire in rounds read it again
        // each round, since every shot lowers it.
        moves = MapManager::Instance()->LimitAmount();
    }

    /// Holds the key for that many seconds of frames (game time may stand still), then lets go.
    void Hold(KeyCode key, float seconds) {
        Input::InjectKey(key, true);
        // Rounding to the nearest frame matters because the division can land just below a whole
        // number, and truncating would then lose a frame.
        Frames(static_cast<int>(std::lround(seconds / kFrame)));
        Input::InjectKey(key, false);
        // One more frame with the key up lets the game see the release, so the next press of the
        // same key counts as a new one.
        engine.Step(kFrame);
    }

public:
    // One frame down and one up. It is public because a plain function in a case table calls it
    // through a KeyboardAimTest reference, and a test class derived from this one may not reach a
    // protected member that way.
    void Press(KeyCode key) { Hold(key, kFrame); }

protected:
    void Frames(int n) { engine.Run(n, kFrame); }

    static DrawManager& Line() { return *DrawManager::Instance(); }
    // Degrees count from straight up and grow to the right, hence sine for x and cosine for y: 0
    // gives (0, 1), 30 gives about (0.5, 0.87) and -30 gives (-0.5, 0.87). The result has length
    // 1.
    static Vector2 Direction(float degrees) {
        const float r = degrees * engine::Deg2Rad;
        return {std::sin(r), std::cos(r)};
    }
    /// The first shown dots of the aim line, where the player sees them.
    static std::vector<Vector2> Dots(int count) {
        std::vector<Vector2> out;
        for (int k = 0; k < count; ++k) {
            const engine::Ref<engine::GameObject>& dot = Line().point_1[0][k];
            // The first missing or hidden dot ends the list, so the result may be shorter than
            // asked and callers check its size before indexing.
            if (!dot || !dot->activeInHierarchy()) break;
            const engine::Vector3 p = dot->transform().position();
            out.push_back({p.x, p.y});
        }
        return out;
    }
    /// How far the dot stands off the straight way from the catapult along `degrees`.
    static float OffTheAim(Vector2 dot, float degrees) {
        const Vector2 d = dot - Line().startPoint;
        const Vector2 dir = Direction(degrees);
        // The cross product with a unit vector is the distance at right angles to it: an offset of
        // (1, 1) against 0 degrees gives |1 * 1 - 1 * 0| = 1. It is the same ahead of and behind
        // the catapult, so the tests check the side separately.
        return std::abs(d.x * dir.y - d.y * dir.x);
    }
    /// The fired ball on its way, or none.
    static BallBase* FlyingBall() {
        for (BallBase* ball : engine::FindObjectsOfType<BallBase>()) {
            auto* body = ball->GetComponent<engine::Rigidbody2D>();
            // The speed check leaves out a ball that is marked as the shot but still rests in the
            // launcher.
            if (ball->shootball() && body && body->velocity.sqrMagnitude() > 0) return ball;
        }
        return nullptr;
    }

    engine::Ref<KeyboardAim> keys;
    engine::Subscription heard;
    int throws = 0;
    float moves = 0;
};

TEST_F(KeyboardAimTest, TheArrowsTurnTheAimAtASteadyRateAndTheDotsShowIt) {
    EXPECT_FALSE(Line().Move()) << "no line before a key or a finger";
    Hold(KeyCode::Right, 0.5f);
    EXPECT_TRUE(keys->aiming());
    // Half a second at 60 degrees a second is 30; the tolerance allows for a frame more or less.
    EXPECT_NEAR(keys->angle(), 30, 1.5f) << "60 degrees a second";
    EXPECT_TRUE(Line().Move());
    const std::vector<Vector2> right = Dots(3);
    ASSERT_EQ(right.size(), 3u);
    for (Vector2 dot : right) EXPECT_LT(OffTheAim(dot, keys->angle()), 1e-3f);
    // The distance check alone would also pass for dots running backwards, so this one proves that
    // the line leans right.
    EXPECT_GT(right[2].x, Line().startPoint.x + 0.5f);
    const Vector2 dir = Line().shootDir()[0];
    EXPECT_NEAR(dir.x, Direction(keys->angle()).x, 1e-3f);
    EXPECT_NEAR(dir.y, Direction(keys->angle()).y, 1e-3f);

    Hold(KeyCode::Left, 1.0f);
    // The turn starts from about 30, and one second to the left takes off 60. The tolerance is
    // wider because the errors of both holds can add up.
    EXPECT_NEAR(keys->angle(), -30, 2.5f);
    const std::vector<Vector2> left = Dots(3);
    ASSERT_EQ(left.size(), 3u);
    for (Vector2 dot : left) EXPECT_LT(OffTheAim(dot, keys->angle()), 1e-3f);
    EXPECT_LT(left[2].x, Line().startPoint.x - 0.5f);

    // Let go, the aim stays where it is, and both held turn nowhere.
    const float kept = keys->angle();
    Frames(30);
    EXPECT_EQ(keys->angle(), kept);
    // Both keys are injected directly because Hold would release the first before the second went
    // down.
    Input::InjectKey(KeyCode::Left, true);
    Input::InjectKey(KeyCode::Right, true);
    Frames(30);
    EXPECT_EQ(keys->angle(), kept);
    EXPECT_EQ(throws, 0);
    EXPECT_EQ(State(), GameState::GamePlaying);
}

TEST_F(KeyboardAimTest, TheAimStopsWhereAFingerCouldReachAndAShotThereStillFlies) {
    const Vector2 range = KeyboardAim::AimRange(*controller);
    // The limits must be wide enough to mean something, or an aim that hardly turned would pass
    // the loop below.
    ASSERT_LT(range.x, -45);
    ASSERT_GT(range.y, 45);
    for (const auto& [key, limit] :
         {std::pair{KeyCode::Left, range.x}, std::pair{KeyCode::Right, range.y}}) {
        SCOPED_TRACE(limit);
        // Four seconds at 60 degrees a second is 240 degrees, enough to reach the left stop from
        // the middle and then to cross from there to the right one.
        Hold(key, 4.0f);
        EXPECT_FLOAT_EQ(keys->angle(), limit);
        // The point it aims at is one a finger could touch: on the screen, inside the band.
        const Vector2 at = KeyboardAim::AimPoint(*controller, keys->angle());
        const Vector2 screen = Screen(at);
        EXPECT_GT(at.y, controller->lowerLineAngle);
        EXPECT_LT(at.y, controller->topLineAngle);
        EXPECT_GE(screen.x, 0);
        EXPECT_LE(screen.x, static_cast<float>(engine::Screen::width()));
    }
    // The loop ends on the right limit, so that is the aim fired here.
    Press(KeyCode::Up);
    Frames(3);
    EXPECT_EQ(throws, 1) << "the widest aim fires";
}

TEST_F(KeyboardAimTest, UpOrReturnFiresTheCatapultsBallAlongTheAimAndSpendsAMove) {
    for (KeyCode fire : {KeyCode::Up, KeyCode::Return}) {
        SCOPED_TRACE(fire == KeyCode::Up ? "Up" : "Return");
        ASSERT_TRUE(Loaded());
        moves = MapManager::Instance()->LimitAmount();
        const int before = throws;
        // The ball is noted before the shot, because the launcher may hold another one afterwards.
        engine::Ref<BallBase> ball = controller->shootball();
        Hold(KeyCode::Left, 0.3f);
        // The angle is read instead of computed from 0.3 seconds, since the second round need not
        // start from straight up.
        const float angle = keys->angle();
        Press(fire);
        Frames(2);
        EXPECT_EQ(throws, before + 1);
        EXPECT_EQ(State(), GameState::BlockedGame);
        EXPECT_EQ(MapManager::Instance()->LimitAmount(), moves - 1);
        BallBase* flying = FlyingBall();
        ASSERT_TRUE(flying);
        EXPECT_EQ(flying, ball.get());
        const Vector2 v = flying->GetComponent<engine::Rigidbody2D>()->velocity;
        EXPECT_NEAR(v.magnitude(), kShotSpeed, 1e-3f);
        // Dividing by the shot speed leaves a unit vector, which can be compared directly with
        // Direction.
        EXPECT_NEAR(v.x / kShotSpeed, Direction(angle).x, 1e-3f);
        EXPECT_NEAR(v.y / kShotSpeed, Direction(angle).y, 1e-3f);
        EXPECT_FALSE(Line().Move()) << "the line goes as the ball flies";
        // A second press while the ball flies fires nothing.
        Press(KeyCode::Up);
        Frames(2);
        EXPECT_EQ(throws, before + 1);
        // The turn has to play out before the next round, as a shot leaves the game in
        // BlockedGame, where a press fires nothing.
        ASSERT_TRUE(PlayTurn());
        Frames(1);
        EXPECT_TRUE(Line().Move()) << "back in play, the keyboard's aim shows again";
    }
}

TEST_F(KeyboardAimTest, UpWithNoAimYetFiresStraightUp) {
    Press(KeyCode::Up);
    Frames(2);
    EXPECT_EQ(throws, 1);
    BallBase* flying = FlyingBall();
    ASSERT_TRUE(flying);
    const Vector2 v = flying->GetComponent<engine::Rigidbody2D>()->velocity;
    // With no aim the angle counts as 0, whose direction is (0, 1), so all the speed is in y.
    EXPECT_NEAR(v.x, 0, 1e-3f);
    EXPECT_NEAR(v.y, kShotSpeed, 1e-3f);
}

TEST_F(KeyboardAimTest, SpaceSwapsTheCatapultsBallWithTheNextOne) {
    engine::Ref<BallBase> current = controller->shootball();
    ASSERT_TRUE(current);
    Press(KeyCode::Space);
    BallBase* now = controller->shootball();
    ASSERT_TRUE(now);
    EXPECT_NE(now, current.get());
    Frames(30);  // the balls change places
    Press(KeyCode::Space);
    // Two swaps must bring back the very same ball, so pointers are compared; another ball of the
    // same colour would not do.
    EXPECT_EQ(controller->shootball(), current.get());
    EXPECT_EQ(throws, 0);
}

TEST_F(KeyboardAimTest, AFingerTakesTheAimFromTheKeyboardAndFiresWhereItLifts) {
    Hold(KeyCode::Right, 0.5f);
    ASSERT_TRUE(keys->aiming());
    // The finger aims left while the keys aimed right, so the sign of the ball's x speed tells
    // which of the two was used.
    const Vector2 target = AimAt({-2, 3});
    Tap(target);
    EXPECT_FALSE(keys->aiming());
    EXPECT_EQ(throws, 1);
    const Vector2 v = FlyingBall()->GetComponent<engine::Rigidbody2D>()->velocity;
    EXPECT_LT(v.x, 0) << "along the finger, not the keys";
    ASSERT_TRUE(PlayTurn());
    Frames(2);
    // This is the opposite of a keyboard aim, which shows again once the turn is over.
    EXPECT_FALSE(Line().Move()) << "a finger's aim does not come back by itself";
}

TEST_F(KeyboardAimTest, ReturnOnAPanelWithADefaultButtonPressesItAndFiresNothing) {
    UIPanelManager& panels = *UIPanelManager::Instance();
    // Both panels are loaded and hidden up front, so each case starts with its panel closed and
    // opens it by its own route.
    for (const char* path : {PrefabPath::UIPANEL_PAUSE, PrefabPath::UIPANEL_TUTORIAL}) {
        panels.addUIPanelInCuretnSceneAndInit(path);
        panels.HideUIPanel(path);
    }
    engine::CreateGameObject("DialogKeys")->AddComponent<DialogKeys>();
    struct Case {
        const char* path;
        // A plain function pointer holds only lambdas without captures, so the fixture is handed
        // in as an argument.
        void (*open)(KeyboardAimTest&);
    };
    for (const Case& c :
         {Case{PrefabPath::UIPANEL_PAUSE, [](KeyboardAimTest& t) { t.Press(KeyCode::Escape); }},
          // The first level's hint lets play go on beneath it, but Return closes it.
          Case{PrefabPath::UIPANEL_TUTORIAL, [](KeyboardAimTest&) {
                   UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_TUTORIAL);
               }}}) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(Loaded());
        const int before = throws;
        moves = MapManager::Instance()->LimitAmount();
        Hold(KeyCode::Right, 0.2f);
        c.open(*this);
        engine::Ref<BaseUI> panel = panels.GetBaseUI(c.path);
        // Without an open panel, the Return below would be an ordinary shot and the case would
        // prove nothing.
        ASSERT_TRUE(panel && panel->gameObject().activeSelf());

        Press(KeyCode::Return);
        EXPECT_FALSE(panel->gameObject().activeSelf());
        // Extra frames would bring out a shot that was only delayed until the panel closed.
        Frames(3);
        EXPECT_EQ(throws, before);
        EXPECT_EQ(MapManager::Instance()->LimitAmount(), moves);
        // The same key now fires, which shows that the panel had taken the first press and that
        // the key was not simply dead.
        Press(KeyCode::Return);
        Frames(2);
        EXPECT_EQ(throws, before + 1) << "in play, Return fires";
        ASSERT_TRUE(PlayTurn());
    }
}

TEST_F(KeyboardAimTest, ThePausedBoardTakesNoKeys) {
    UIPanelManager::Instance()->addUIPanelInCuretnSceneAndInit(PrefabPath::UIPANEL_PAUSE);
    UIPanelManager::Instance()->HideUIPanel(PrefabPath::UIPANEL_PAUSE);
    engine::CreateGameObject("DialogKeys")->AddComponent<DialogKeys>();
    Hold(KeyCode::Right, 0.2f);
    Press(KeyCode::Escape);
    ASSERT_EQ(engine::Time::timeScale(), 0);
    const float angle = keys->angle();
    // Hold counts frames and not game time, so the key really is down for 0.3 seconds of frames
    // while the clock stands still. In play that would turn the aim by about 18 degrees.
    Hold(KeyCode::Left, 0.3f);
    Press(KeyCode::Up);
    Frames(3);
    EXPECT_EQ(keys->angle(), angle);
    EXPECT_EQ(throws, 0);
    Press(KeyCode::Escape);
    // A press stored during the pause would fire in these frames.
    Frames(3);
    EXPECT_EQ(throws, 0) << "nothing waited for the resume";
}

TEST_F(KeyboardAimTest, AFocusLossDuringAHeldAimFiresNothingAndPlayGoesOn) {
    struct Case {
        const char* what;
        void (*hold)(Vector2 screen);
    };
    // No case may fire, so the zero throw count and the moves read in SetUp stay valid for all
    // three.
    for (const Case& c :
         {Case{"the mouse", [](Vector2 at) { Input::InjectMouse(at, true); }},
          Case{"a finger",
               [](Vector2 at) { Input::InjectTouch(1, engine::TouchPhase::Began, at); }},
          Case{"an arrow", [](Vector2) { Input::InjectKey(KeyCode::Right, true); }}}) {
        SCOPED_TRACE(c.what);
        c.hold(Screen(AimAt({1.5f, 3})));
        Frames(10);
        ASSERT_TRUE(Line().Move()) << "aiming";
        const float angle = keys->angle();
        // Losing focus ends the hold without a normal lift, which for a finger would fire the
        // shot.
        Input::InjectFocusLost();
        Frames(3);
        EXPECT_EQ(throws, 0);
        EXPECT_EQ(State(), GameState::GamePlaying);
        EXPECT_EQ(MapManager::Instance()->LimitAmount(), moves);
        EXPECT_EQ(Flying(), 0);
        EXPECT_FALSE(controller->touchstart) << "no drag is left hanging";
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_FALSE(Input::GetKey(KeyCode::Right));
        Frames(20);
        EXPECT_EQ(keys->angle(), angle) << "the arrow let go turns no more";
        // The lifts the platform still sends change nothing.
        Input::InjectMouse(Screen(AimAt({1.5f, 3})), false);
        Input::InjectTouch(1, engine::TouchPhase::Ended, Screen(AimAt({1.5f, 3})));
        Input::InjectKey(KeyCode::Right, false);
        Frames(3);
        EXPECT_EQ(throws, 0);
    }
    // The next tap fires as ever.
    Tap(AimAt({0, 3}));
    // Exactly one throw shows that the focus losses neither left a shot waiting nor blocked the
    // input for good.
    EXPECT_EQ(throws, 1);
}

}  // namespace
}  // namespace game::scenario
