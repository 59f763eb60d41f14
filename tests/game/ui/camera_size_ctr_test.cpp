#include "game/ui/camera_size_ctr.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/ui/screen_shape_fixture.h"

namespace game {
namespace {

constexpr float kScene = 7.1f;

TEST(CameraSizeFor, PicksTheSizeFromTheRoundedRatioOfEachScene) {
    struct Case {
        const char* scene;
        int width, height;
        float size;
    };
    const Case cases[] = {
        // 1.78, the common phone.
        {"GameScene", 1080, 1920, 6.9f},
        {"MapScene", 1080, 1920, 13.66f},
        // 2.17, the tall phones.
        {"GameScene", 1080, 2340, 8.6f},
        {"MapScene", 1080, 2340, 16.45f},
        // 1.33, a tablet, and 0.56, a wide window: the scene's own size.
        {"GameScene", 768, 1024, kScene},
        {"MapScene", 768, 1024, kScene},
        {"GameScene", 1920, 1080, kScene},
        // A rounded 1.76 (also 1.765, which is 1.7649999 as a float) stays below 1.76 ...
        {"GameScene", 1000, 1760, kScene},
        {"GameScene", 1000, 1765, kScene},
        {"MapScene", 1000, 1760, kScene},
        {"GameScene", 1000, 1770, 6.9f},
        // ... and a rounded 2.16 counts as 2.16; 2.155 (2.1549999) rounds to 2.15.
        {"GameScene", 1000, 2160, 8.6f},
        {"MapScene", 1000, 2160, 16.45f},
        {"GameScene", 1000, 2155, 6.9f},
        {"GameScene", 1000, 2159, 8.6f},
        // Other scenes keep their size at every shape.
        {"MenuScene", 1080, 1920, kScene},
        {"MenuScene", 1080, 2340, kScene},
        {"", 1080, 2340, kScene},
        // No screen yet: nothing to measure.
        {"GameScene", 0, 1920, kScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        EXPECT_EQ(CameraSizeFor(c.scene, c.width, c.height, kScene), c.size);
    }
}

class CameraSizeCtrTest : public testing::ScreenShapeTest {};

TEST_F(CameraSizeCtrTest, TheCameraTakesItsSizeWhenCreatedAndAsksForSixtyFrames) {
    engine::Application::setTargetFrameRate(30);
    WriteScene("GameScene", 5);
    Open("GameScene", 1080, 2340);
    EXPECT_EQ(CameraSize(), 8.6f);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);

    WriteScene("Other", 5);
    Open("Other", 1080, 2340);
    EXPECT_EQ(CameraSize(), 5);
}

TEST_F(CameraSizeCtrTest, AResizeChoosesAgainFromTheScenesOwnSize) {
    WriteScene("MapScene", 11);
    Open("MapScene", 1080, 1920);
    EXPECT_EQ(CameraSize(), 13.66f);
    float announced = 0;
    engine::Subscription heard =
        CameraSizeCtr::sizeChosen.Subscribe([&announced](float size) { announced = size; });

    struct Step {
        int width, height;
        float size;
    };
    // A tablet after a phone gets the scene's 11 back, not the 13.66 chosen before.
    for (const Step& s : {Step{768, 1024, 11}, Step{1080, 2340, 16.45f}, Step{1920, 1080, 11},
                          Step{1080, 1920, 13.66f}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Resize(s.width, s.height);
        EXPECT_EQ(CameraSize(), s.size);
        EXPECT_EQ(announced, s.size);
    }
    // No change of shape, no new choice: a size set since is left alone.
    engine::Camera::main()->orthographicSize = 3;
    announced = 0;
    engine.Step(1.0f / 60);
    EXPECT_EQ(CameraSize(), 3);
    EXPECT_EQ(announced, 0);
}

TEST_F(CameraSizeCtrTest, WithoutACameraItSaysSoAndTheGameGoesOn) {
    engine::CreateGameObject("NoCamera")->AddComponent<CameraSizeCtr>();
    engine.Step(1.0f / 60);
    EXPECT_EQ(Count(engine::LogLevel::Warning, "NoCamera has no camera"), 1);
}

}  // namespace
}  // namespace game
