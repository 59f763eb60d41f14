#include "engine/render/line_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

using SpriteRendererTest = RenderTest;

TEST_F(SpriteRendererTest, SvgSquareLandsAtItsWorldPlaceInItsColour) {
    // 100 × 100 pixels at 100 pixels per unit: one world unit, 100 screen pixels.
    AddSprite("red_square", {0.5f, 0.5f, 0});
    Frame();
    // Centre at pixel (150, 50): the square spans x 100..149 and y 0..99 (y grows down).
    EXPECT_PRED2(Near, Pixel(150, 50), kRed);
    EXPECT_PRED2(Near, Pixel(101, 1), kRed);
    EXPECT_PRED2(Near, Pixel(198, 98), kRed);
    EXPECT_PRED2(Near, Pixel(98, 50), kBackground);
    EXPECT_PRED2(Near, Pixel(150, 102), kBackground);
    EXPECT_PRED2(Near, Pixel(10, 190), kBackground);
}

TEST_F(SpriteRendererTest, ColorTintsTheSprite) {
    AddSprite("white_square", {0, 0, 0}, kBlue);
    SpriteRenderer* faded = AddSprite("white_square", {0, 0, 0}, {0, 1, 0, 0.5f}, 1);
    Frame();
    EXPECT_PRED2(Near, Pixel(100, 100), (Color{0, 0.5f, 0.5f, 1}));
    // Tint is the interface tweens use.
    static_cast<Tint*>(faded)->setTint(kRed);
    Frame();
    EXPECT_PRED2(Near, Pixel(100, 100), kRed);
}

TEST_F(SpriteRendererTest, SizeFollowsWorldScaleAndRotationTurnsIt) {
    SpriteRenderer* r = AddSprite("red_square", {0, 0, 0});
    r->transform().setLocalScale({0.5f, 1.5f, 1});
    EXPECT_FLOAT_EQ(r->size().x, 0.5f);
    EXPECT_FLOAT_EQ(r->size().y, 1.5f);
    Frame();
    EXPECT_PRED2(Near, Pixel(100, 30), kRed);         // tall: reaches 75 pixels up
    EXPECT_PRED2(Near, Pixel(70, 100), kBackground);  // narrow: 25 pixels either side
    r->transform().setEulerZ(90);
    Frame();
    EXPECT_PRED2(Near, Pixel(30, 100), kRed);
    EXPECT_PRED2(Near, Pixel(100, 30), kBackground);
}

TEST_F(SpriteRendererTest, CameraPositionAndSizeMapTheWorld) {
    AddSprite("red_square", {2, 0, 0});
    camera->transform().setPosition({2, 0, 0});
    camera->orthographicSize = 2;  // 50 pixels per unit
    Frame();
    EXPECT_PRED2(Near, Pixel(100, 100), kRed);
    EXPECT_PRED2(Near, Pixel(124, 124), kRed);
    EXPECT_PRED2(Near, Pixel(127, 100), kBackground);
}

TEST_F(SpriteRendererTest, PngIsDrawnAsIs) {
    // halves.png: 8 × 4 pixels, left half blue, right half green; 8 pixels per unit.
    SpriteRenderer* r = AddSprite("halves", {0, 0, 0});
    ASSERT_TRUE(r->sprite);
    EXPECT_FLOAT_EQ(r->size().x, 1);
    EXPECT_FLOAT_EQ(r->size().y, 0.5f);
    Frame();
    EXPECT_PRED2(Near, Pixel(60, 100), kBlue);
    EXPECT_PRED2(Near, Pixel(140, 100), kGreen);
    EXPECT_PRED2(Near, Pixel(100, 70), kBackground);
    EXPECT_PRED2(Near, Pixel(100, 126), kBackground);
}

struct FlipCase {
    const char* sprite;  // halves: blue | green; stacked: blue over green
    bool flipX, flipY;
    float scaleX;
    Vector2 probe;  // a pixel in the left or upper half
    Color expected;
};

class SpriteFlipTest : public RenderTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlipTest, MirrorsTheImage) {
    const FlipCase& c = GetParam();
    SpriteRenderer* r = AddSprite(c.sprite, {0, 0, 0});
    r->flipX = c.flipX;
    r->flipY = c.flipY;
    r->transform().setLocalScale({c.scaleX, 1, 1});
    Frame();
    EXPECT_PRED2(Near, Pixel(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteFlipTest,
                         ::testing::Values(FlipCase{"halves", false, false, 1, {60, 100}, kBlue},
                                           FlipCase{"halves", true, false, 1, {60, 100}, kGreen},
                                           FlipCase{"halves", false, true, 1, {60, 100}, kBlue},
                                           FlipCase{"halves", false, false, -1, {60, 100}, kGreen},
                                           FlipCase{"halves", true, false, -1, {60, 100}, kBlue},
                                           FlipCase{"stacked", false, false, 1, {100, 60}, kBlue},
                                           FlipCase{"stacked", false, true, 1, {100, 60}, kGreen},
                                           FlipCase{"stacked", true, false, 1, {100, 60}, kBlue}));

TEST_F(SpriteRendererTest, NothingDrawsWithoutSpriteOrWhenHidden) {
    SpriteRenderer* none = AddSprite("red_square", {0, 0, 0});
    none->sprite = nullptr;
    SpriteRenderer* disabled = AddSprite("red_square", {0.5f, 0, 0});
    disabled->setEnabled(false);
    SpriteRenderer* inactive = AddSprite("red_square", {-0.5f, 0, 0});
    inactive->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(render().drawnRenderers(), 1);  // only the sprite-less one takes part
    for (int x : {50, 100, 150}) EXPECT_PRED2(Near, Pixel(x, 100), kBackground) << x;
}

struct BrokenCase {
    const char* sprite;
    const char* line;
};

class BrokenSpriteTest : public RenderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSpriteTest, LogsOnceAndTheFrameGoesOn) {
    SpriteRenderer* broken = AddSprite(GetParam().sprite, {0, 0, 0});
    ASSERT_TRUE(broken->sprite);
    AddSprite("red_square", {0.5f, 0.5f, 0});
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(logs.Count(GetParam().line), 1);
    EXPECT_PRED2(Near, Pixel(150, 50), kRed);
    EXPECT_PRED2(Near, Pixel(100, 100), kBackground);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSpriteTest,
    ::testing::Values(BrokenCase{"broken", "has no size"},              // not an image at all
                      BrokenCase{"corrupt", "cannot draw the sprite"},  // header, no pixels
                      // A header claiming 100000 x 100000 pixels (40 GB) is refused unread.
                      BrokenCase{"huge", "100000 x 100000 pixels are more than 4096 a side"}));

// A headless target shows nothing: the renderers build nothing for it, yet still take part and
// report bad sprites as they would on screen; the same scene drawn off-screen shows them.
TEST_F(SpriteRendererTest, AHeadlessFrameCountsAndReportsWhatItDoesNotDraw) {
    render().SetBackend(MakeHeadlessBackend(200, 200));
    AddSprite("broken", {0, 0, 0});
    AddSprite("red_square", {0.5f, 0.5f, 0});
    auto* line = CreateGameObject("aim")->AddComponent<LineRenderer>();
    line->SetPositions({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}});
    line->startColor = line->endColor = kBlue;
    line->startWidth = line->endWidth = 0.2f;
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(render().drawnRenderers(), 3);
    EXPECT_EQ(logs.Count("has no size"), 1);

    render().SetBackend(MakeOffscreenBackend(200, 200));
    Frame();
    EXPECT_EQ(render().backend().stats().drawCalls, 2);
    EXPECT_PRED2(Near, Pixel(150, 50), kRed);
    EXPECT_PRED2(Near, Pixel(100, 150), kBlue);
    EXPECT_EQ(logs.Count("has no size"), 1);
}

TEST_F(SpriteRendererTest, NoMainCameraClearsAndDrawsNoWorld) {
    AddSprite("red_square", {0, 0, 0});
    camera->gameObject().setTag("Untagged");
    Frame();
    EXPECT_EQ(render().drawnRenderers(), 0);
    EXPECT_PRED2(Near, Pixel(100, 100), Color::black());
}

TEST_F(SpriteRendererTest, ReadsItsFieldsFromATemplate) {
    auto made = Instantiate(Template{"test/sprite", nlohmann::json::parse(R"({
        "name": "tinted",
        "transform": {"position": [0, 0, 0]},
        "components": [{"type": "SpriteRenderer", "sprite": "white_square", "color": [0, 0, 1],
                        "flipX": true, "flipY": true, "drawMode": "Simple",
                        "sortingLayerName": "Effects", "sortingOrder": 7}]
    })")});
    auto* r = made->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->sprite);
    EXPECT_TRUE(r->flipX);
    EXPECT_TRUE(r->flipY);
    EXPECT_EQ(r->sortingOrder, 7);
    EXPECT_EQ(r->sortingLayerName(), "Effects");
    Frame();
    EXPECT_PRED2(Near, Pixel(100, 100), kBlue);
}

// Sprites far larger than the target: cut to it before SDL sees them, so nothing is made or
// scanned off the target, and what shows is the right part of the image.
struct HugeCase {
    const char* name;
    const char* sprite;
    float scale;
    Vector3 position;
    float degrees;
    bool flip;
    Color left, centre, right;  // pixels (5, 100), (100, 100), (195, 100)
};

class HugeSpriteTest : public RenderTest, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(HugeSpriteTest, OnlyThePartOnTheTargetIsDrawn) {
    const HugeCase& c = GetParam();
    SpriteRenderer* r = AddSprite(c.sprite, c.position);
    r->transform().setLocalScale({c.scale, c.scale, 1});
    r->transform().setEulerZ(c.degrees);
    r->flipX = r->flipY = c.flip;
    Frame();
    EXPECT_PRED2(Near, Pixel(5, 100), c.left);
    EXPECT_PRED2(Near, Pixel(100, 100), c.centre);
    EXPECT_PRED2(Near, Pixel(195, 100), c.right);
    EXPECT_PRED2(Near, Pixel(100, 5), c.centre);
    EXPECT_EQ(render().backend().stats().drawCalls, 1);
    EXPECT_TRUE(logs.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HugeSpriteTest,
    ::testing::Values(
        // halves.png (blue | green) 100000 x 50000 pixels, its blue half over the whole target;
        // mirrored, the green half is there; turned about its centre, still the blue half.
        HugeCase{"covers", "halves", 1000, {250, 0, 0}, 0, false, kBlue, kBlue, kBlue},
        HugeCase{"coversMirrored", "halves", 1000, {250, 0, 0}, 0, true, kGreen, kGreen, kGreen},
        HugeCase{"coversTurned", "halves", 1000, {250, 0, 0}, 30, false, kBlue, kBlue, kBlue},
        // Its left edge at x = 50: a sharp edge inside the target.
        HugeCase{"edgeInside", "halves", 1000, {499.5f, 0, 0}, 0, false, kBackground, kBlue, kBlue},
        // Vector art: rasterised at no more than 4096 pixels a side, then magnified.
        HugeCase{"svgMirrored", "red_square", 1000, {0, 0, 0}, 0, true, kRed, kRed, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

class PhoneScreenTest : public RenderTest {
protected:
    PhoneScreenTest() : RenderTest(1080, 1920) { camera->orthographicSize = 9.6f; }
};

TEST_F(PhoneScreenTest, AMirroredSpriteFarLargerThanTheScreenCoversIt) {
    // Vector art at its largest raster (4096 pixels), 100000 pixels across a phone's screen.
    SpriteRenderer* r = AddSprite("red_square", {0, 0, 0});
    r->transform().setLocalScale({1000, 1000, 1});
    r->flipX = true;
    Frame();
    for (auto [x, y] : {std::pair{0, 0}, {1079, 1919}, {540, 960}, {1079, 0}, {0, 1919}})
        EXPECT_PRED2(Near, Pixel(x, y), kRed) << x << ", " << y;
}

TEST_F(SpriteRendererTest, ASpriteOffTheTargetIsNeitherRasterisedNorDrawn) {
    SpriteRenderer* far = AddSprite("red_square", {1e5f, 0, 0});
    SpriteRenderer* huge = AddSprite("stripe", {-1e6f, 0, 0});
    huge->transform().setLocalScale({1000, 1000, 1});  // 16000 pixels, all of it far left
    Frame();
    EXPECT_EQ(render().backend().stats().drawCalls, 0);
    EXPECT_EQ(render().backend().stats().texturesRasterised, 0);
    EXPECT_EQ(render().drawnRenderers(), 2);  // both took part
    far->transform().setPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(render().backend().stats().texturesRasterised, 1);
    EXPECT_PRED2(Near, Pixel(100, 100), kRed);
}

}  // namespace
}  // namespace engine::testing
