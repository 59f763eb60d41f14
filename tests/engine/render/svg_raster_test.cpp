/*
 * Checks that vector sprites are rasterised for the size they are drawn at, and that the rasters
 * are shared, reused and freed. Sharpness is judged by counting pixels along a row of a striped
 * image, caching by the backend's counters after frames at different scales.
 */
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

// stripe.svg: 16 × 16 white with one black column at x = 8.
struct Row {
    // A pixel close to neither black nor white counts as blended, the sign of a stretched raster.
    int black = 0, white = 0, blended = 0;
};

class SvgRasterTest : public RenderTest {
protected:
    // Classifies the pixels of row y from `from` up to, but not including, `to`.
    Row ReadRow(int y, int from, int to);
};

Row SvgRasterTest::ReadRow(int y, int from, int to) {
    Row row;
    for (int x = from; x < to; ++x) {
        Color c = Pixel(x, y);
        if (NearWithin(c, Color::black(), 0.05f))
            ++row.black;
        else if (NearWithin(c, Color::white(), 0.05f))
            ++row.white;
        else
            ++row.blended;
    }
    return row;
}

TEST_F(SvgRasterTest, EachDrawnSizeGetsItsOwnCrispRaster) {
    // 16 pixels across (1:1), then 64 (4:1): a stretched 16-pixel raster would smear the stripe.
    SpriteRenderer* small = AddSprite("stripe", {-0.5f, 0, 0});
    SpriteRenderer* large = AddSprite("stripe", {0.4f, 0, 0});
    // Centred on pixel 140 and 64 wide, so x 108..171; the one black column in 16 becomes 4 in 64.
    large->transform().setLocalScale({4, 4, 1});
    Frame();
    Row a = ReadRow(100, 42, 58);  // x 42..57
    EXPECT_EQ(a.black, 1);
    EXPECT_EQ(a.white, 15);
    EXPECT_EQ(a.blended, 0);
    Row b = ReadRow(100, 108, 172);  // x 108..171
    EXPECT_EQ(b.black, 4);
    EXPECT_EQ(b.white, 60);
    EXPECT_EQ(b.blended, 0);
    EXPECT_EQ(render().backend().stats().texturesRasterised, 2);
    EXPECT_EQ(render().backend().stats().cachedTextures, 2);
    EXPECT_TRUE(small->sprite == large->sprite);
}

TEST_F(SvgRasterTest, AGrowingSpriteReusesRastersWithinABucket) {
    SpriteRenderer* r = AddSprite("stripe", {0, 0, 0});
    // From 100 to 112 pixels a pixel a frame: 13 sizes, two buckets (104 and 112).
    for (int px = 100; px <= 112; ++px) {
        // The stripe is 16 pixels wide at scale 1, so px / 16 draws it px wide. Sizes 100..104
        // share one raster and 105..112 the other.
        float s = static_cast<float>(px) / 16;
        r->transform().setLocalScale({s, s, 1});
        Frame();
    }
    EXPECT_EQ(render().backend().stats().texturesRasterised, 2);
}

TEST_F(SvgRasterTest, UnusedRastersAreFreedAfterAWhile) {
    SpriteRenderer* r = AddSprite("stripe", {0, 0, 0});
    Frame();
    r->transform().setLocalScale({4, 4, 1});
    Frame();
    EXPECT_EQ(render().backend().stats().cachedTextures, 2);
    // Only the 64 pixel raster is still drawn during these frames; the 16 pixel one goes unused
    // and is dropped.
    engine.Run(200);
    EXPECT_EQ(render().backend().stats().cachedTextures, 1);
}

TEST_F(SvgRasterTest, PngIsLoadedOnceWhateverTheDrawnSize) {
    // halves.png keeps its own pixels whatever the drawn size.
    SpriteRenderer* png = AddSprite("halves", {0, 0, 0});
    // One unit wide at scale 1, the image is drawn 150 pixels across, then 50, from a single
    // texture.
    png->transform().setLocalScale({1.5f, 1.5f, 1});
    Frame();
    png->transform().setLocalScale({0.5f, 0.5f, 1});
    Frame();
    EXPECT_EQ(render().backend().stats().texturesRasterised, 1);
}

}  // namespace
}  // namespace engine::testing
