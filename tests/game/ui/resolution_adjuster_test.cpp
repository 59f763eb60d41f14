/*
 * Checks the component that moves an object to the position listed for the camera size in force. A
 * small scene is written to disk, opened on a chosen screen size and run for one frame, after
 * which the board's position shows which entry was taken. One test skips the scene and asks the
 * component directly, to pin how the sizes are compared. The last one changes the screen under an
 * open scene, so the position has to be worked out again rather than once at load.
 */
#include "game/ui/resolution_adjuster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/ui/screen_shape_fixture.h"

namespace game {
namespace {

class ResolutionAdjusterTest : public testing::ScreenShapeTest {
protected:
    /// A game scene whose camera starts at 7.1, with "Board" at (0, 1, 0) adjusted for 6.9 and
    /// 8.6 (the first of two 8.6 entries wins).
    void WriteAdjustedScene() {
        WriteScene("GameScene", 7.1f,
                   R"(, { "name": "Board", "transform": { "position": [0, 1, 0] },
            "components": [ { "type": "ResolutionAdjuster", "ratioList": [
                { "cameraSize": 6.9, "pos": [0, 2, 0] },
                { "cameraSize": 8.6, "pos": [0, 3, 0] },
                { "cameraSize": 8.6, "pos": [9, 9, 9] } ] } ] })");
    }
    static engine::Vector3 Board() { return engine::FindByName("Board")->transform().position(); }
};

TEST_F(ResolutionAdjusterTest, TheObjectTakesThePositionOfTheCameraSizeOrStaysWhereItIs) {
    struct Case {
        int width, height;
        engine::Vector3 position;
    };
    WriteAdjustedScene();
    // 6.9 and 8.6 are listed; the scene's 7.1 is not, and leaves the board where it stands.
    for (const Case& c :
         {Case{1080, 1920, {0, 2, 0}}, Case{1080, 2340, {0, 3, 0}}, Case{768, 1024, {0, 1, 0}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Open("GameScene", c.width, c.height);
        EXPECT_EQ(Board(), c.position);
    }
}

TEST_F(ResolutionAdjusterTest, TheMatchIsExactInFloats) {
    auto* adjuster = engine::CreateGameObject("Adjusted")->AddComponent<ResolutionAdjuster>();
    adjuster->ratioList = {{6.9f, {1, 0, 0}}};
    // The double 6.9 narrowed to float is the same value as 6.9f, so a size that was parsed as a
    // double still finds its entry.
    EXPECT_EQ(adjuster->PositionFor(static_cast<float>(6.9)), (engine::Vector3{1, 0, 0}));
    // nextafter gives the neighbouring float, so even the smallest tolerance in the comparison
    // would fail here.
    EXPECT_FALSE(adjuster->PositionFor(std::nextafter(6.9f, 7.0f)));
    EXPECT_FALSE(adjuster->PositionFor(std::nextafter(6.9f, 6.0f)));
}

TEST_F(ResolutionAdjusterTest, AfterAResizeItFollowsTheNewSizeOrGoesBackToTheScenesPlace) {
    WriteAdjustedScene();
    Open("GameScene", 1080, 1920);
    ASSERT_EQ(Board(), (engine::Vector3{0, 2, 0}));
    Resize(1080, 2340);
    EXPECT_EQ(Board(), (engine::Vector3{0, 3, 0}));
    // The landscape size has no entry, so y goes from 3 back to the scene's own 1. Keeping the
    // last adjusted position would leave it at 3.
    Resize(1920, 1080);
    EXPECT_EQ(Board(), (engine::Vector3{0, 1, 0}));
    // Switched off, it no longer follows.
    engine::FindByName("Board")->GetComponent<ResolutionAdjuster>()->setEnabled(false);
    // This size gave y = 2 at the start of the test, so staying at 1 shows that the disabled
    // component did not react.
    Resize(1080, 1920);
    EXPECT_EQ(Board(), (engine::Vector3{0, 1, 0}));
}

}  // namespace
}  // namespace game
