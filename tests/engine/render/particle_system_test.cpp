/*
 * Builds particle systems from JSON, lets simulated time pass, and checks how many particles live
 * and what they look like on screen. Make wraps a test's fields in a one-component template and
 * instantiates it; the system then plays by itself unless playOnAwake is off. Expected counts
 * follow from burst times, rate and lifetime, so a changed duration or RunFor length has to be
 * worked through again. A Frame is one step of 1/60 s and counts towards those times.
 */
#include "engine/render/particle_system.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

class ParticleSystemTest : public RenderTest {
protected:
    // Runs after the base fixture has built the engine, so each test body starts from the same
    // sequence.
    ParticleSystemTest() { Random::InitState(11); }

    // The fields are pasted in as further members of the component object, so they must be valid
    // JSON members with no enclosing braces and no trailing comma.
    ParticleSystem* Make(std::string_view fields) {
        std::string json = R"({"name": "boom", "components": [{"type": "ParticleSystem", )" +
                           std::string(fields) + "}]}";
        made = Instantiate(Template{"test/boom", nlohmann::json::parse(json)});
        return made->GetComponent<ParticleSystem>();
    }

    Ref<GameObject> made;
};

TEST_F(ParticleSystemTest, BurstEmitsAtOnceAndParticlesGoAfterTheirLifetime) {
    ParticleSystem* ps = Make(R"("duration": 0.2, "loop": false, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 12}], "startLifetime": [0.3, 0.5], "startSpeed": 0.2,
        "startSize": 0.3, "startColor": [1, 0, 0], "shape": {"type": "circle", "radius": 0.05})");
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->isPlaying());  // playOnAwake
    Frame();
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_PRED2(Near, Pixel(100, 100), kRed);
    // About 0.27 s in: past the duration of 0.2, so emission is over, but short of the shortest
    // lifetime of 0.3. Living particles keep isPlaying true until the longest lifetime, 0.5, has
    // passed.
    engine.RunFor(0.25f);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    engine.RunFor(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_PRED2(Near, Pixel(100, 100), kBackground);
}

TEST_F(ParticleSystemTest, LaterBurstsFireAtTheirTimeAndLoopingRepeatsThem) {
    ParticleSystem* ps = Make(R"("duration": 0.5, "loop": true, "rateOverTime": 0,
        "bursts": [{"time": 0.2, "count": 5}], "startLifetime": 10, "startSpeed": 0)");
    // Just short of the burst at 0.2 s. Lifetimes of 10 s mean nothing dies here, so the counts
    // only add up.
    engine.RunFor(0.15f);
    EXPECT_EQ(ps->particleCount(), 0);
    engine.RunFor(0.1f);
    EXPECT_EQ(ps->particleCount(), 5);
    engine.RunFor(0.5f);  // 0.75 s: the second cycle's burst at 0.7 s
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsSteadilyUntilStopped) {
    ParticleSystem* ps = Make(R"("rateOverTime": 30, "startLifetime": 10)");
    engine.RunFor(1.0f);
    // At 30 a second each frame owes half a particle, so the count may be one off at the moment of
    // the check.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    // Stop ends isPlaying at once even with particles alive, unlike a system that merely runs past
    // its duration.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    engine.RunFor(0.5f);
    EXPECT_NEAR(ps->particleCount(), 30, 1);  // those out live on
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    engine.RunFor(0.5f);
    EXPECT_NEAR(ps->particleCount(), 15, 1);
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlay) {
    ParticleSystem* ps = Make(R"("playOnAwake": false, "bursts": [{"time": 0, "count": 3}])");
    engine.RunFor(0.5f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // The burst at time 0 still fires, half a second after creation: the clock starts with Play.
    made->SendMessage("Play");
    Frame();
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedShapeAndGravity) {
    // A cone of angle 0 shoots straight up along the object's y; gravity pulls back down.
    ParticleSystem* up = Make(R"("rateOverTime": 0, "bursts": [{"time": 0, "count": 1}],
        "startSpeed": 1, "startLifetime": 5, "startSize": 0.2, "startColor": [0, 0, 1],
        "shape": {"type": "cone", "angle": 0})");
    engine.RunFor(0.5f);
    EXPECT_PRED2(Near, Pixel(100, 50), kBlue);  // about half a unit up
    EXPECT_PRED2(Near, Pixel(100, 100), kBackground);
    up->Clear();
    up->gravityModifier = 1;
    // Emits by hand, as the rate is 0. A drop of 0.73 units is 73 pixels down, hence row 173; the
    // particle is 20 pixels across, which leaves some slack.
    up->Emit(1);
    engine.RunFor(0.5f);  // 1 * 0.5 - 9.81 * 0.5^2 / 2: about 0.73 below the start
    EXPECT_PRED2(Near, Pixel(100, 173), kBlue);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLifetime) {
    ParticleSystem* ps = Make(R"("rateOverTime": 0, "bursts": [{"time": 0, "count": 1}],
        "startSpeed": 0, "startLifetime": 1, "startSize": 0.5,
        "colorOverLifetime": {"start": [1, 1, 1, 1], "end": [0, 0, 1, 1]},
        "sizeOverLifetime": {"start": 1, "end": 0.2})");
    Frame();
    // The particle is nearly 50 pixels wide, so 20 off the centre is inside it. One frame of
    // fading takes red to about 0.983, still within Near's 0.02.
    EXPECT_PRED2(Near, Pixel(120, 100), Color::white());
    engine.RunFor(0.8f);
    // At about 0.82 of its life red is down to some 0.18 and the size to about 17 pixels, so x =
    // 120 is now outside.
    ASSERT_EQ(ps->particleCount(), 1);
    Color late = Pixel(100, 100);
    EXPECT_LT(late.r, 0.3f);
    EXPECT_GT(late.b, 0.9f);
    EXPECT_PRED2(Near, Pixel(120, 100), kBackground);  // shrunk below 0.4 across
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = Make(R"("maxParticles": 50, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 5000}], "startLifetime": 1)");
    Frame();
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleSystemTest, BadRangeIsReportedAndTheDefaultKept) {
    // One unreadable field is logged and keeps its default of 5, while the field after it is still
    // applied. Ranges also come as a single number or a two-element array in the tests above.
    ParticleSystem* ps = Make(R"("startLifetime": "long", "startSpeed": {"min": 1, "max": 2})");
    EXPECT_TRUE(logs.Contains("startLifetime"));
    EXPECT_FLOAT_EQ(ps->startLifetime.min, 5);
    EXPECT_FLOAT_EQ(ps->startSpeed.min, 1);
    EXPECT_FLOAT_EQ(ps->startSpeed.max, 2);
}

}  // namespace
}  // namespace engine::testing
