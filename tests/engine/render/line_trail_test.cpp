/*
 * Draws ribbons into the fixture's 200 x 200 target and judges them by reading pixels back. World
 * (x, y) lands on pixel (100 + 100x, 100 - 100y), so up in the world is a smaller row number. Line
 * tests set their points directly and draw one frame; trail tests move a ball and let the trail
 * gather points frame by frame. Pixel shows the last drawn frame, so a change needs a Frame before
 * it can be seen.
 */
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

using LineRendererTest = RenderTest;

TEST_F(LineRendererTest, DrawsARibbonAlongItsPoints) {
    auto* line = CreateGameObject("aim")->AddComponent<LineRenderer>();
    // In pixels this runs from (50, 100) to (150, 100), then up to (150, 20).
    line->SetPositions({{-0.5f, 0, 0}, {0.5f, 0, 0}, {0.5f, 0.8f, 0}});
    line->startWidth = line->endWidth = 0.2f;  // 20 pixels
    line->startColor = line->endColor = kRed;
    Frame();
    for (auto [x, y] :
         {std::pair{52, 100}, {100, 100}, {100, 92}, {100, 108}, {148, 60}, {148, 25}})
        EXPECT_PRED2(Near, Pixel(x, y), kRed) << x << "," << y;
    // The ribbon reaches 10 pixels to either side, so rows 85 and 115 miss it where 92 and 108
    // hit; the other points lie before its start, beside the upright part or past its end.
    for (auto [x, y] : {std::pair{100, 85}, {100, 115}, {40, 100}, {170, 60}, {148, 10}})
        EXPECT_PRED2(Near, Pixel(x, y), kBackground) << x << "," << y;
}

TEST_F(LineRendererTest, BlendsColourAndWidthFromStartToEnd) {
    auto* line = CreateGameObject("aim")->AddComponent<LineRenderer>();
    line->SetPositions({{-0.8f, 0, 0}, {0.8f, 0, 0}});
    line->startWidth = 0.4f;
    line->endWidth = 0.04f;
    line->startColor = kRed;
    line->endColor = kBlue;
    Frame();
    Color nearStart = Pixel(25, 100), nearEnd = Pixel(175, 100);
    EXPECT_GT(nearStart.r, 0.8f);
    EXPECT_GT(nearEnd.b, 0.8f);
    // The line spans x 20 to 180. At x = 30 it is still about 38 pixels wide, so 15 pixels off the
    // centre is covered; at x = 170 it is about 6 wide and the same offset misses.
    EXPECT_PRED2(Near, Pixel(30, 85), (Pixel(30, 100)));  // wide at the start
    EXPECT_PRED2(Near, Pixel(170, 85), kBackground);      // thin at the end
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
    GameObject* o = CreateGameObject("aim");
    o->transform().setPosition({0, 0.5f, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositions({{-0.5f, 0, 0}, {0.5f, 0, 0}});
    line->startColor = line->endColor = kRed;
    Frame();
    EXPECT_PRED2(Near, Pixel(100, 50), kRed);
    // Row 100 is where the line would be if its points were taken as world positions.
    EXPECT_PRED2(Near, Pixel(100, 100), kBackground);
}

TEST_F(LineRendererTest, FewerThanTwoPointsDrawNothing) {
    auto* line = CreateGameObject("aim")->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = 1;
    line->setPositionCount(1);
    line->SetPosition(5, {1, 1, 0});  // out of range: ignored
    EXPECT_EQ(line->positionCount(), 1);
    Frame();
    EXPECT_EQ(render().backend().stats().drawCalls, 0);
    // A ribbon is widened across its direction, which a segment of zero length does not have.
    line->SetPositions({{0, 0, 0}, {0, 0, 0}});  // one place twice: no direction
    Frame();
    EXPECT_PRED2(Near, Pixel(100, 100), kBackground);
}

class TrailRendererTest : public RenderTest {
protected:
    TrailRendererTest() {
        ball = CreateGameObject("ball");
        ball->transform().setPosition({-0.5f, 0, 0});
        trail = ball->AddComponent<TrailRenderer>();
        trail->time = 1;
        trail->startWidth = trail->endWidth = 0.2f;
        trail->minVertexDistance = 0.05f;
        trail->startColor = trail->endColor = kGreen;
    }
    // Draws a frame after each step, so the trail sees every position on the way instead of one
    // long jump.
    void MoveFrames(int frames, Vector3 step) {
        for (int i = 0; i < frames; ++i) {
            ball->transform().setPosition(ball->transform().position() + step);
            Frame();
        }
    }
    GameObject* ball;
    TrailRenderer* trail;
};

TEST_F(TrailRendererTest, GrowsWhileMovingAndShowsThePath) {
    Frame();
    EXPECT_EQ(trail->positionCount(), 1);
    // Ten steps cover 0.3 units. All thirty take half a second, less than the trail's time of 1,
    // so no point has expired when the path is checked.
    MoveFrames(10, {0.03f, 0, 0});
    int afterTen = trail->positionCount();
    MoveFrames(20, {0.03f, 0, 0});
    EXPECT_GT(afterTen, 1);
    EXPECT_GT(trail->positionCount(), afterTen);
    // From x = -0.5 to 0.4: pixels 50 to 140 along y = 100.
    for (int x : {55, 80, 100, 135}) EXPECT_PRED2(Near, Pixel(x, 100), kGreen) << x;
    EXPECT_PRED2(Near, Pixel(100, 120), kBackground);
    EXPECT_PRED2(Near, Pixel(160, 100), kBackground);
}

TEST_F(TrailRendererTest, DropsAPointOnlyAfterMinVertexDistance) {
    Frame();
    MoveFrames(4, {0.012f, 0, 0});  // 0.048 in all: under 0.05
    EXPECT_EQ(trail->positionCount(), 1);
    // The fifth step brings the distance to 0.06, past the minimum, and the second point drops.
    MoveFrames(1, {0.012f, 0, 0});
    EXPECT_EQ(trail->positionCount(), 2);
}

TEST_F(TrailRendererTest, PointsFadeAfterTimeAndClearForgetsThem) {
    MoveFrames(20, {0.03f, 0, 0});
    ASSERT_GT(trail->positionCount(), 5);
    // From here points only age. The oldest is about 0.33 s old, so it survives the next 0.5 s;
    // after 1.1 s in all even the newest is past its second.
    trail->emitting = false;
    engine.RunFor(0.5f);
    int halfway = trail->positionCount();
    EXPECT_GT(halfway, 0);
    engine.RunFor(0.6f);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_PRED2(Near, Pixel(80, 100), kBackground);

    trail->emitting = true;
    MoveFrames(10, {-0.03f, 0, 0});
    EXPECT_GT(trail->positionCount(), 1);
    // Takes effect at once, with no frame in between.
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, NotEmittingDropsNoPoints) {
    trail->emitting = false;
    MoveFrames(20, {0.03f, 0, 0});
    EXPECT_EQ(trail->positionCount(), 0);
    // The ball passed x = 80 on its way from pixel 50 to 110, so a trail would have shown here.
    EXPECT_PRED2(Near, Pixel(80, 100), kBackground);
}

}  // namespace
}  // namespace engine::testing
