/*
 * Checks the triangles built for a UI image, by comparing area, bounds and sprite coordinates with
 * numbers worked out by hand for one 200 × 100 rectangle. The tests go from the plain quad through
 * straight and radial fills to amounts that are out of range. Area tells how much is covered and
 * bounds tell where, so the fill tests need both. Positions have y growing upwards, while sprite
 * coordinates start at the top left.
 */
#include "engine/ui/image_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr Rect kRect{0, 0, 200, 100};

// The limits start inside out, so the first vertex replaces all four. A mesh without vertices
// would come back with a large negative width and height.
Rect BoundsOf(const UiMesh& mesh) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& v : mesh.vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(ImageMeshTest, SimpleIsOneQuadOverTheRectangle) {
    UiMesh mesh = BuildImageMesh(kRect, {}, Color::white());
    EXPECT_EQ(mesh.triangleCount(), 2);
    EXPECT_FLOAT_EQ(mesh.area(), 20000);
}

TEST(ImageMeshTest, LinearFillsCutTheQuadAndItsSprite) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        Rect covered;
        // Because v runs down and y runs up, the lower half of the rectangle (y 0 to 50) shows v
        // from 0.5 to 1.
        float uMin, uMax, vMin, vMax;  // sprite coordinates, top-left origin
    };
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, {0, 0, 100, 100}, 0, 0.5f, 0, 1},
        {"horizontal from the right", FillMethod::Horizontal, 1, {100, 0, 100, 100}, 0.5f, 1, 0, 1},
        {"vertical from the bottom", FillMethod::Vertical, 0, {0, 0, 200, 50}, 0, 1, 0.5f, 1},
        {"vertical from the top", FillMethod::Vertical, 1, {0, 50, 200, 50}, 0, 1, 0, 0.5f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiMesh mesh = BuildImageMesh(kRect, {ImageType::Filled, c.method, c.origin, 0.5f, true},
                                     Color::white());
        // Both halves of an axis have this area, so the bounds below are what tell one origin from
        // the other.
        EXPECT_FLOAT_EQ(mesh.area(), 10000);
        Rect b = BoundsOf(mesh);
        EXPECT_FLOAT_EQ(b.x, c.covered.x);
        EXPECT_FLOAT_EQ(b.y, c.covered.y);
        EXPECT_FLOAT_EQ(b.width, c.covered.width);
        EXPECT_FLOAT_EQ(b.height, c.covered.height);
        // These start inside out too; 0 and 1 are wide enough as long as the coordinates stay
        // within the sprite.
        float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
        for (auto& v : mesh.vertices) {
            u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
            v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
        }
        EXPECT_FLOAT_EQ(u0, c.uMin);
        EXPECT_FLOAT_EQ(u1, c.uMax);
        EXPECT_FLOAT_EQ(v0, c.vMin);
        EXPECT_FLOAT_EQ(v1, c.vMax);
    }
}

// The fan turns around the centre and needs an extra triangle for each corner it passes. In a 200
// × 100 rectangle the lower-left corner lies about 63 degrees from straight down, so a 45 degree
// sweep stays on the bottom edge with one triangle, and a 90 degree sweep passes the corner and
// needs two.
TEST(ImageMeshTest, RadialFillCoversItsShareWithATriangleFan) {
    struct Case {
        float amount;
        int triangles;  // one per stretch of border between corners
    };
    // From the bottom, clockwise: through the lower-left corner, the upper-left, ...
    const Case cases[] = {{0.125f, 1}, {0.25f, 2}, {0.5f, 3}, {0.75f, 4}, {1, 5}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.amount);
        UiMesh mesh = BuildImageMesh(
            kRect, {ImageType::Filled, FillMethod::Radial360, 0, c.amount, true}, Color::white());
        EXPECT_EQ(mesh.triangleCount(), c.triangles);
        // Quarter turns cut a rectangle into equal shares, but an eighth need not. Measured as a
        // true angle, 45 degrees from the bottom covers 50 × 50 / 2 = 1250, not 2500.
        if (c.amount != 0.125f) {
            EXPECT_NEAR(mesh.area(), 20000 * c.amount, 0.5f);
        }
    }
}

TEST(ImageMeshTest, RadialFillTurnsTheWayAsked) {
    // A quarter from the top: clockwise covers the upper-right quarter, anticlockwise the
    // upper-left one.
    UiMesh cw = BuildImageMesh(kRect, {ImageType::Filled, FillMethod::Radial360, 2, 0.25f, true},
                               Color::white());
    UiMesh ccw = BuildImageMesh(kRect, {ImageType::Filled, FillMethod::Radial360, 2, 0.25f, false},
                                Color::white());
    // Both quarters share the centre (100, 50), so the clockwise one starts at x = 100 and the
    // other one ends there.
    Rect a = BoundsOf(cw), b = BoundsOf(ccw);
    EXPECT_FLOAT_EQ(a.x, 100);
    EXPECT_FLOAT_EQ(a.y, 50);
    EXPECT_FLOAT_EQ(b.x, 0);
    EXPECT_FLOAT_EQ(b.x + b.width, 100);
    EXPECT_NEAR(cw.area(), 5000, 0.5f);
    EXPECT_NEAR(ccw.area(), 5000, 0.5f);
}

TEST(ImageMeshTest, NothingIsDrawnForAnEmptyOrBrokenFill) {
    // NaN fails each ordered comparison, so a guard written only as amount <= 0 would let it
    // through to the angle calculation.
    for (float amount : {0.0f, -0.5f, NAN}) {
        UiMesh mesh = BuildImageMesh(
            kRect, {ImageType::Filled, FillMethod::Radial360, 0, amount, true}, Color::white());
        EXPECT_TRUE(mesh.indices.empty()) << amount;
    }
    // Without the clamp, an amount of 3 could stretch the quad to three times its width, an area
    // of 60000.
    UiMesh over = BuildImageMesh(kRect, {ImageType::Filled, FillMethod::Horizontal, 0, 3, true},
                                 Color::white());
    EXPECT_FLOAT_EQ(over.area(), 20000) << "an amount above 1 fills it once";
}

TEST(ImageMeshTest, FitAspectCentresTheLargestFit) {
    // The aspect is width over height. At 1 the height limits the fit: 100 × 100, with (200 - 100)
    // / 2 = 50 left on either side. At 4 the width limits it: 200 × 50, with 25 above and below.
    Rect r = FitAspect(kRect, 1);
    EXPECT_FLOAT_EQ(r.x, 50);
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 100);
    Rect tall = FitAspect(kRect, 4);
    EXPECT_FLOAT_EQ(tall.y, 25);
    EXPECT_FLOAT_EQ(tall.height, 50);
}

}  // namespace
}  // namespace engine
