// The spinning decoration turns at its speed in degrees per second, whatever the frame rate.

#include "game/shooting/rotate_ctr.h"
#include "game/shooting/decor_fixture.h"

namespace game::testing {
namespace {

class RotateCtrTest : public DecorFixture {};

TEST_F(RotateCtrTest, TurnsBySpeedTimesTheTimeAboutZ) {
    struct Case {
        const char* what;
        float speed;  // 0: the default
        float frame;
        float seconds;
        float degrees;
    };
    // The expected turn is speed × seconds: 500 × 0.5 = 250, 90 × 1 = 90 and -180 × 0.25 = -45.
    const Case cases[] = {
        {"the default speed", 0, 1.0f / 60, 0.5f, 250},
        {"slow, at 30 frames a second", 90, 1.0f / 30, 1, 90},
        {"backwards", -180, 1.0f / 60, 0.25f, -45},
    };
    for (const Case& c : cases) {
        engine::GameObject* spinner = engine::CreateGameObject(c.what);
        // Starting from 10 shows that the turn is added to the existing angle. The backwards case
        // ends at -35, so the angle is read without wrapping to 0..360.
        spinner->transform().setLocalEulerZ(10);
        auto* rotate = spinner->AddComponent<RotateCtr>();
        if (c.speed != 0) rotate->speed = c.speed;
        EXPECT_EQ(rotate->speed, c.speed != 0 ? c.speed : 500) << c.what;
        // Adding 0.5 rounds to the nearest frame, since a quotient just under 30 would otherwise
        // be cut to 29.
        const int frames = static_cast<int>(c.seconds / c.frame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Step(c.frame);
        EXPECT_NEAR(spinner->transform().localEulerZ(), 10 + c.degrees, 0.01f) << c.what;
        engine::Destroy(*spinner);
    }
}

TEST_F(RotateCtrTest, ASpeedFromContentIsRead) {
    engine::Ref<engine::GameObject> spinner = engine::Instantiate(
        engine::Template{"test/spinner", nlohmann::json::parse(R"({"name": "spinner",
            "components": [ { "type": "RotateCtr", "speed": 120 } ]})")});
    ASSERT_TRUE(spinner);
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
    // The thirty frames make half a second, and 120 × 0.5 = 60.
    EXPECT_NEAR(spinner->transform().localEulerZ(), 60, 0.01f);
}

}  // namespace
}  // namespace game::testing
