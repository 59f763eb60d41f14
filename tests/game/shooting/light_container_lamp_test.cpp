// The stage lamp faces the catapult while its sparkles play and goes when they have stopped.

#include <cmath>

#include "game/shooting/decor_fixture.h"
#include "game/shooting/light_container_lamp.h"

namespace game::testing {
namespace {

constexpr const char* kTemplate = "Prefabs/Other/LightContainerLamp";
// Shares its height, 4.6, with the catapult's second position, which makes the expected angle
// there exact.
constexpr engine::Vector3 kLampAt{-3.2f, 4.6f, 0};

class LampTest : public DecorFixture {
protected:
    // The world direction of the lamp's beam (its y axis).
    static engine::Vector3 Beam(const engine::GameObject& lamp) {
        return lamp.transform().TransformDirection({0, 1, 0});
    }
    // Compares unit vectors, so the distance to the target does not matter; z is left out because
    // the lamp turns in the plane.
    static void ExpectFacing(const engine::GameObject& lamp, engine::Vector3 at) {
        const engine::Vector3 want = (at - lamp.transform().position()).normalized();
        const engine::Vector3 beam = Beam(lamp);
        EXPECT_NEAR(beam.x, want.x, 1e-4);
        EXPECT_NEAR(beam.y, want.y, 1e-4);
    }
};

TEST_F(LampTest, FacesTheCatapultWhereverItIsThenHidesWhenTheSparklesStop) {
    engine::GameObject* catapult = engine::CreateGameObject("catapultshoot");
    catapult->transform().setPosition({0, -5.2f, 0});
    engine::Ref<engine::GameObject> lamp = Spawn(kTemplate, kLampAt);
    ASSERT_TRUE(lamp);
    // The lamp turns during a frame, so each move of the catapult needs a step before the check.
    engine.Step(kFrame);
    ExpectFacing(*lamp, {0, -5.2f, 0});

    catapult->transform().setPosition({3, 4.6f, 0});  // straight to its right
    engine.Step(kFrame);
    ExpectFacing(*lamp, {3, 4.6f, 0});
    // From x -3.2 to 3 at equal height the direction is (1, 0); bringing the y axis onto it takes
    // a turn of -90 degrees.
    EXPECT_NEAR(lamp->transform().eulerZ(), -90, 1e-3);

    auto* sparkles = lamp->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_TRUE(sparkles);
    Seconds(1);
    EXPECT_TRUE(sparkles->isPlaying());
    EXPECT_TRUE(lamp->activeSelf());
    // Three seconds in all, by which time the sparkles have run out.
    Seconds(2);
    EXPECT_FALSE(sparkles->isPlaying());
    EXPECT_FALSE(lamp->activeSelf()) << "hidden once its effect has stopped";
    EXPECT_EQ(Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(LampTest, WithoutACatapultItSaysSoOnceAndKeepsItsDirection) {
    engine::Ref<engine::GameObject> first = Spawn(kTemplate, kLampAt);
    engine::Ref<engine::GameObject> second = Spawn(kTemplate, {3.2f, 4.6f, 0});
    ASSERT_TRUE(first && second);
    // A non-zero angle tells a kept direction apart from one reset to 0.
    second->transform().setEulerZ(30);
    Seconds(0.5f);
    EXPECT_EQ(first->transform().eulerZ(), 0);
    EXPECT_EQ(second->transform().eulerZ(), 30);
    // Two lamps over about thirty frames yield a single error, so the report is shared and not
    // made per lamp or per frame.
    EXPECT_EQ(Count(engine::LogLevel::Error, "no scene object named 'catapultshoot'"), 1);
    Seconds(2.5f);
    EXPECT_FALSE(first->activeSelf()) << "still goes when its effect stops";
}

TEST_F(LampTest, AStoppedEffectHidesTheLampAtOnce) {
    engine::CreateGameObject("catapultshoot");
    engine::Ref<engine::GameObject> lamp = Spawn(kTemplate, kLampAt);
    ASSERT_TRUE(lamp);
    auto* sparkles = lamp->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_TRUE(sparkles);
    sparkles->Stop();
    // Stop() ends the emission and Clear() removes the particles still alive, so the effect is
    // over by the next frame.
    sparkles->Clear();
    engine.Step(kFrame);
    EXPECT_FALSE(lamp->activeSelf());
}

}  // namespace
}  // namespace game::testing
