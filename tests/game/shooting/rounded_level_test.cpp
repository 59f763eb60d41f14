/*
 * Checks how the round cluster turns when a ball lands on it. A landing is announced through
 * BallBase::LandedOnRotatingBoard. The handler works out an angle from the ball, the pivot and the
 * catapult, sets a target rotation from it and plays the creaking sound. The frames that follow
 * ease the cluster towards that target, so tests check newRot right after the landing and the
 * actual rotation after running the engine. The remaining tests cover a removed cluster and a
 * missing catapult.
 */
#include "game/shooting/rounded_level.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "game/board/ball_base.h"
#include "game/foundation/sound_manager.h"
#include "tests/game/game_fixture.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The pivot and the catapult straight below it, as on the game screen.
constexpr engine::Vector3 kPivot{0, 0, 0};
constexpr engine::Vector3 kCatapult{0, -6, 0};

/// The board's root with the turning cluster, the catapult, and the real sound player.
class RoundedLevelTest : public testing::GameFixture {
protected:
    RoundedLevelTest() {
        // The content root is set before anything can ask for a sound clip.
        engine::Resources::SetRoot(ZOOPOP_CONTENT_DIR);
        sound = engine::CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        catapult = engine::CreateGameObject("catapult");
        catapult->transform().setPosition(kCatapult);
        top = engine::CreateGameObject("Top");
        top->transform().setPosition(kPivot);
        rounded = top->AddComponent<RoundedLevel>();
        // The sound player makes its channels when it starts.
        engine.Step(kFrame);
    }

    /// A ball lands at `at`, as the board announces it.
    static void Land(engine::Vector3 at) { BallBase::LandedOnRotatingBoard.Invoke(at, at); }
    float Z() const { return top->transform().eulerZ(); }
    /// The clip the other-sounds channel is heard playing, "" when silent.
    std::string OtherSound() const {
        auto channels = sound->gameObject().GetComponents<engine::AudioSource>();
        // A distinct text keeps a sound player without its channels from passing as silence.
        if (channels.size() != 4) return "no channels";
        const engine::AudioSource* other = channels[3];
        return other->isPlaying() && other->clip() ? other->clip()->name : "";
    }
    // Stops a creak left from an earlier landing, so that OtherSound reports just what happens
    // next.
    void Silence() const {
        auto channels = sound->gameObject().GetComponents<engine::AudioSource>();
        if (channels.size() == 4) channels[3]->Stop();
    }

    SoundManager* sound = nullptr;
    engine::GameObject* catapult = nullptr;
    engine::GameObject* top = nullptr;
    engine::Ref<RoundedLevel> rounded;
};

TEST_F(RoundedLevelTest, TheTurnIsAQuarterOfTheAngleBetweenTheWayBackAndThePivotLine) {
    struct Case {
        const char* where;
        engine::Vector3 ball;
        float angle;  // positive is clockwise
    };
    // Seen from (±3, -3) the way back to (0, -6) and the pivot line meet at a right angle.
    for (const Case& c : {
             // The angle lies between the direction from the ball to the catapult and the
             // direction from the pivot to the ball. From (-3, -3) these are (3, -3) and (-3, -3),
             // 90 degrees apart, and a quarter is 22.5. At (0, 2) they are opposite, so 180 / 4 =
             // 45. On the pivot or the catapult one direction has no length and the turn is 0.
             Case{"left of the pivot turns clockwise", {-3, -3, 0}, 22.5f},
             Case{"right of the pivot turns counter-clockwise", {3, -3, 0}, -22.5f},
             Case{"below the pivot on the catapult's line", {0, -2, 0}, 0},
             Case{"above the pivot on the catapult's line", {0, 2, 0}, 45},
             Case{"on the pivot itself", kPivot, 0},
             Case{"on the catapult itself", kCatapult, 0},
         }) {
        SCOPED_TRACE(c.where);
        // The target is built on the rotation reached so far, so each case has to begin at zero
        // and at rest.
        top->transform().setEulerZ(0);
        rounded->newRot = 0;
        Silence();
        Land(c.ball);
        EXPECT_NEAR(rounded->angle, c.angle, 1e-3f);
        // A clockwise turn is a negative rotation about Z, hence the changed sign.
        EXPECT_NEAR(rounded->newRot, -c.angle, 1e-3f);
        EXPECT_EQ(OtherSound(), "kreakwheel") << "the wheel creaks even for no turn";
        engine.RunFor(10, kFrame);
        EXPECT_NEAR(Z(), -c.angle, 1e-3f);
    }
}

TEST_F(RoundedLevelTest, TheClusterEasesIntoTheTurnAndSettlesOnIt) {
    Land({-3, -3, 0});
    ASSERT_FLOAT_EQ(rounded->newRot, -22.5f);
    EXPECT_EQ(Z(), 0) << "the turn happens over the frames that follow";
    engine.Step(kFrame);
    const float first = Z();
    // One frame's duration of the way: close to a sixtieth of the turn.
    EXPECT_LT(first, 0);
    // A sixtieth of -22.5 is -0.375. The tolerance leaves room for the exact easing formula.
    EXPECT_NEAR(first, -22.5f * kFrame, 0.05f);
    engine.Step(kFrame);
    EXPECT_LT(Z(), first);
    // Both values are negative, so a second step smaller in size is the greater number.
    EXPECT_GT(Z() - first, first) << "each frame covers less than the one before";
    engine.RunFor(1, kFrame);
    EXPECT_GT(Z(), -22.5f) << "still on its way after a second";
    engine.RunFor(10, kFrame);
    // Compared exactly: the easing has to end on the target and not merely come near it.
    EXPECT_EQ(Z(), -22.5f);
}

TEST_F(RoundedLevelTest, TheClusterTurnsTheShortWayRound) {
    // 350 degrees is the same direction as -10, so the short way runs from 0 down to -10 and the
    // angle must not rise above 0.
    rounded->newRot = 350;
    float widest = 0;
    for (int i = 0; i < 600; ++i) {
        engine.Step(kFrame);
        widest = std::min(widest, Z());
        ASSERT_LE(Z(), 0) << "frame " << i << ": it went the long way";
    }
    EXPECT_GE(widest, -10.0f - 1e-3f);
    // The remainder ignores whole turns: -10 - 350 = -360, which leaves 0.
    EXPECT_NEAR(std::remainder(Z() - 350.0f, 360.0f), 0, 1e-3f);
}

TEST_F(RoundedLevelTest, ASecondQuickHitStartsFromTheRotationReachedSoFar) {
    Land({-3, -3, 0});
    engine.RunFor(0.5f, kFrame);
    const float reached = Z();
    ASSERT_LT(reached, 0);
    ASSERT_GT(reached, -22.5f);
    Land({-3, -3, 0});
    // The second target counts from where the cluster is now. If it had reached about -9, the
    // target would be about -31.5, while adding to the first target would give -45.
    EXPECT_NEAR(rounded->newRot, reached - 22.5f, 1e-3f);
    engine.RunFor(12, kFrame);
    EXPECT_NEAR(Z(), reached - 22.5f, 1e-3f);
    EXPECT_GT(Z(), -45.0f) << "not the first target turned once more";
}

TEST_F(RoundedLevelTest, TheClusterStopsListeningWhenItGoes) {
    // Just the component is destroyed. Its object stays, so the rotation can still be read after
    // the landing.
    engine::Destroy(*rounded);
    engine.Step(kFrame);
    ASSERT_FALSE(rounded);
    Silence();
    Land({-3, -3, 0});
    engine.RunFor(1, kFrame);
    EXPECT_EQ(Z(), 0);
    EXPECT_EQ(OtherSound(), "");
}

TEST_F(RoundedLevelTest, WithoutACatapultTheClusterStaysAndSaysWhy) {
    engine::Destroy(*catapult);
    engine.Step(kFrame);
    Land({-3, -3, 0});
    engine.RunFor(1, kFrame);
    EXPECT_EQ(Z(), 0);
    // One error for one landing, although sixty frames ran afterwards.
    EXPECT_EQ(Count(engine::LogLevel::Error, "no catapult"), 1);
}

}  // namespace
}  // namespace game
