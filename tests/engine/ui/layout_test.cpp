#include <functional>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using LayoutTest = UiTest;

// The five vectors go to MakeElement in this order, so a row can be read as one call. Where the
// two anchors agree on an axis, sizeDelta is the size on that axis; where they differ, it is added
// to the stretch between them.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    // Worked for "top edge, pivot at the top": the anchor is (100 + 400 / 2, 300 + 200) = (300,
    // 500), the offset moves the pivot to (300, 490), and taking off pivot times size, (30, 40),
    // gives the corner (270, 450). For the inset row the width is 400 - 20 = 380, centred on x =
    // 300, so it starts at 110.
    Rect expected;  // in canvas units, from the canvas's lower-left corner
};

// The parent is a 400 × 200 panel whose lower-left corner sits at (100, 300) of the canvas.
TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {250, 375, 100, 50}},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {20, -10},
         {100, 50},
         {270, 365, 100, 50}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {100, 300, 100, 50}},
        {"upper-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {100, 50},
         {400, 450, 100, 50}},
        {"top edge, pivot at the top",
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 1},
         {0, -10},
         {60, 40},
         {270, 450, 60, 40}},
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 300, 400, 200}},
        {"stretched, inset by 10",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {110, 310, 380, 180}},
        {"stretched across the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 5},
         {0, 30},
         {100, 305, 400, 30}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {100, 300, 200, 200}},
    };
    // The canvas keeps the default scale of one on the fixture's 1080 × 1920 screen, so the
    // numbers need no conversion.
    Canvas* canvas = MakeCanvas();
    RectTransform* panel =
        MakeElement("panel", *canvas, {0, 0}, {0, 0}, {0, 0}, {100, 300}, {400, 200});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt =
            MakeElement(c.name, *panel, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        ExpectRectNear(rt->canvasRect(), c.expected);
        // The position is read back as well, because a layout that lands in the right place must
        // still report the offset it was given.
        EXPECT_NEAR(rt->anchoredPosition().x, c.position.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().y, c.position.y, 1e-3f);
    }
}

TEST_F(LayoutTest, CanvasScalesFromTheReferenceResolution) {
    struct ScaleCase {
        int width, height;
        float match;
        float scale;
        ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
    };
    const ScaleCase cases[] = {
        {1080, 1920, 0, 1},
        {540, 960, 0, 0.5f},
        {540, 960, 1, 0.5f},
        {720, 1920, 0, 720 / 1080.0f},
        {720, 1920, 1, 1},
        {540, 3840, 0.5f, 1},
        {540, 1920, 0.5f, std::sqrt(0.5f)},
        // Wider than the reference: the height is matched, so the reference area stays on screen.
        {1920, 1080, 0, 0.5625f},
        {1920, 1080, 0.5f, 0.5625f},
        {1920, 1080, 1, 0.5625f},
        {2160, 1920, 0.5f, 1},
        // Expand: the smaller scale, whatever the match, so a tall phone keeps the width too.
        {540, 1170, 1, 0.5f, ScreenMatchMode::Expand},
        {1280, 720, 0, 0.375f, ScreenMatchMode::Expand},
        {540, 960, 0.5f, 0.5f, ScreenMatchMode::Expand},
    };
    Canvas* canvas = MakeCanvas();
    // A 108 × 192 box in the upper-right corner: a tenth of the reference screen.
    RectTransform* box = MakeElement("box", *canvas, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {108, 192});
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        canvas->screenMatchMode = c.mode;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x, c.width / c.scale, 1e-2f);
        // The box keeps to the corner and scales with the canvas.
        ExpectRectNear(box->screenRect(),
                       {c.width - 108 * c.scale, 0, 108 * c.scale, 192 * c.scale}, 0.05f);
    }
}

TEST_F(LayoutTest, ABrokenReferenceResolutionLeavesTheScaleAtOne) {
    Canvas* canvas = MakeCanvas();
    // Neither number can serve as a divisor for a ratio. The scale falls back to 1, which makes
    // one canvas unit one pixel and the canvas as large as the screen.
    canvas->referenceResolution = {0, -5};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    EXPECT_EQ(canvas->size(), (Vector2{1080, 1920}));
}

TEST_F(LayoutTest, AnchoredChildrenFollowTheirParentsSize) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeBox("panel", *canvas, {0, 0}, {400, 200});
    RectTransform* corner =
        MakeElement("corner", *panel, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
    // The panel grows after the corner was placed, so a position worked out once and kept would
    // now be out of date.
    panel->sizeDelta = {600, 300};
    Frame();
    // 600 × 300 centred on the 1080 × 1920 canvas: the upper-right corner is (840, 1110).
    ExpectRectNear(corner->canvasRect(), {780, 1050, 50, 50});
    // The offset from the anchor is what stays fixed; the position on the canvas is what changes.
    EXPECT_NEAR(corner->anchoredPosition().x, -10, 1e-3f);
}

// A corner mark under a chain of stretched panels: a change anywhere above it moves it, both
// for the layout asked directly and for what is drawn, and it keeps its anchored position.
TEST_F(LayoutTest, ARectFollowsEveryChangeAboveIt) {
    struct Chain {
        Canvas* canvas;
        RectTransform* panel;   // stretched over the canvas, 40 in from each edge
        RectTransform* inner;   // stretched over the panel, 100 in from each edge
        RectTransform* corner;  // 50 × 50, 10 in from the inner panel's upper-right corner
        RectTransform* other;   // a 300 × 300 box in the middle
    };
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
        Rect expected;  // in canvas units
        bool keepsAnchoredPosition = true;
    };
    const Case cases[] = {
        {"nothing", [](Chain&) {}, {880, 1720, 50, 50}},
        {"the parent's size",
         [](Chain& c) {
             c.inner->sizeDelta = {-400, -400};
         },
         {780, 1620, 50, 50}},
        {"the grandparent's size",
         [](Chain& c) {
             c.panel->sizeDelta = {0, 0};
         },
         {920, 1760, 50, 50}},
        {"the parent's anchors",
         [](Chain& c) {
             c.inner->anchorMax = {0.5f, 0.5f};
         },
         {380, 800, 50, 50}},
        // Its lower-left corner now sits where its centre was measured from.
        {"the parent's pivot",
         [](Chain& c) {
             c.inner->pivot = {0, 0};
         },
         {780, 1620, 50, 50}},
        {"the screen's shape", [](Chain&) { Screen::SetSize(1080, 2160); }, {880, 1960, 50, 50}},
        {"its own anchors",
         [](Chain& c) {
             c.corner->anchorMin = c.corner->anchorMax = {0, 1};
         },
         {80, 1720, 50, 50}},
        {"a new parent, which then grows",
         [](Chain& c) {
             c.corner->transform().SetParent(&c.other->transform(), false);
             c.corner->Refresh();  // laid out once under the new parent, where it stands
             c.other->sizeDelta = {400, 400};
             c.inner->sizeDelta = {-400, -400};
         },
         {930, 1770, 50, 50},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chain chain;
        chain.canvas = MakeCanvas();
        chain.panel = MakeFull("panel", *chain.canvas);
        chain.panel->sizeDelta = {-80, -80};
        chain.inner = MakeFull("inner", *chain.panel);
        chain.inner->sizeDelta = {-200, -200};
        chain.corner =
            MakeElement("corner", *chain.inner, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
        chain.corner->gameObject().AddComponent<Image>();
        chain.other = MakeBox("other", *chain.canvas, {0, 0}, {300, 300});
        RecordingPainter painter;
        ui().DrawOverlay(painter);
        ExpectRectNear(chain.corner->canvasRect(), {880, 1720, 50, 50});

        c.change(chain);
        ExpectRectNear(chain.corner->canvasRect(), c.expected);
        if (c.keepsAnchoredPosition) {
            EXPECT_NEAR(chain.corner->anchoredPosition().x, -10, 1e-3f);
            EXPECT_NEAR(chain.corner->anchoredPosition().y, -10, 1e-3f);
        }
        // Drawn where the layout says, on the screen (one pixel a unit, top-left origin).
        painter.calls.clear();
        ui().DrawOverlay(painter);
        ASSERT_EQ(painter.calls.size(), 1u);
        float top = static_cast<float>(Screen::height()) - c.expected.y - c.expected.height;
        ExpectRectNear(painter.calls[0].Bounds(),
                       {c.expected.x, top, c.expected.width, c.expected.height});
        ExpectRectNear(chain.corner->screenRect(),
                       {c.expected.x, top, c.expected.width, c.expected.height});

        Destroy(chain.canvas->gameObject());
        Screen::SetSize(1080, 1920);
        Frame();
    }
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeBox("box", *canvas, {10, 20}, {100, 100});
    // This is the reverse direction: code that moves the transform itself, not the layout fields.
    // The shift of (5, -5) has to show up in the offset, (10, 20) becoming (15, 15), or the next
    // layout would pull the box back.
    Vector3 p = box->transform().localPosition();
    box->transform().setLocalPosition({p.x + 5, p.y - 5, 0});
    EXPECT_NEAR(box->anchoredPosition().x, 15, 1e-3f);
    EXPECT_NEAR(box->anchoredPosition().y, 15, 1e-3f);
}

TEST_F(LayoutTest, ScaleAndRotationApplyAboutThePivot) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box =
        MakeElement("box", *canvas, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    // The pivot is the lower-left corner at (100, 100), so halving the scale leaves that corner in
    // place and gives 100 × 50.
    box->transform().setLocalScale({0.5f, 0.5f, 1});
    ExpectRectNear(box->canvasRect(), {100, 100, 100, 50});
    // Scale goes back to 1 first, so the turn is measured alone. A quarter turn anticlockwise
    // about (100, 100) sends the 200 width upwards and the 100 height to the left, hence x from 0
    // to 100 and y from 100 to 300.
    box->transform().setLocalScale({1, 1, 1});
    box->transform().setLocalEulerZ(90);
    ExpectRectNear(box->canvasRect(), {0, 100, 100, 200});
}

TEST_F(LayoutTest, TemplateFieldsPlaceAPanel) {
    Canvas* canvas = MakeCanvas();
    auto panel = Instantiate(*Resources::Load<Template>("Prefabs/UI/panel"), &canvas->transform());
    // The next lines dereference the panel, so a template that fails to load has to stop the test
    // here.
    ASSERT_TRUE(panel);
    auto* title =
        panel->transform().Find("top/text_title")->gameObject().GetComponent<RectTransform>();
    ASSERT_NE(title, nullptr);
    // "top" is a 1080 × 200 strip along the top; the title sits 20 below its top edge.
    ExpectRectNear(title->canvasRect(), {240, 1820, 600, 80});
    // The message is evaluated only when the check fails, and then there is at least one line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front().text;
}

TEST_F(LayoutTest, InstancesMadeAtAPositionStayThere) {
    // A floating score: a world-space canvas made where the ball burst.
    Template score = MakeTemplate(R"({ "name": "score_item", "components": [
        { "type": "Canvas", "renderMode": "WorldSpace" },
        { "type": "RectTransform", "sizeDelta": [100, 50] } ],
      "children": [ { "name": "text", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Text", "text": "10" } ] } ] })");
    auto item = Instantiate(score, Vector3{2, 3, 0});
    EXPECT_EQ(item->transform().position(), (Vector3{2, 3, 0}));
    // The child stretches over its parent, so layout must leave it at the parent's origin and not
    // add the spawn point a second time.
    EXPECT_EQ(item->transform().Find("text")->localPosition(), (Vector3{0, 0, 0}));

    // A child element without an anchored position, made at a point under a panel.
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeFull("panel", *canvas);
    Template star = MakeTemplate(R"({ "name": "star", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0] } ] })");
    auto flying = Instantiate(star, Vector3{100, 200, 0}, &panel->transform());
    EXPECT_EQ(flying->transform().position(), (Vector3{100, 200, 0}));
    // The panel's origin is its centre, 540 from its left edge. The star is anchored to the
    // lower-left corner, so x = 100 from the centre reads as 100 + 540 = 640 from the anchor.
    EXPECT_NEAR(flying->GetComponent<RectTransform>()->anchoredPosition().x, 640, 1e-3f);
}

TEST_F(LayoutTest, ElementOutsideACanvasHasNoScreenRect) {
    GameObject* loose = CreateGameObject("loose");
    auto* rt = loose->AddComponent<RectTransform>();
    // Without a canvas there is no mapping to pixels, which is reported by the return value. The
    // size still works, since it falls back to the element's own default of 100 × 100.
    Affine2 m;
    EXPECT_FALSE(rt->LocalToScreen(m));
    EXPECT_FALSE(rt->ContainsScreenPoint({0, 0}));
    EXPECT_EQ(rt->size(), (Vector2{100, 100}));
}

TEST_F(LayoutTest, WorldSpaceCanvasIsPlacedThroughTheMainCamera) {
    GameObject* eye = CreateGameObject("Main Camera");
    eye->setTag("MainCamera");
    // The orthographic size is half the visible height: 19.2 units over 1920 pixels.
    eye->AddComponent<Camera>()->orthographicSize = 9.6f;  // 100 pixels a unit on 1920
    Canvas* canvas = MakeCanvas("score");
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->GetComponent<RectTransform>()->sizeDelta = {200, 100};
    // A scale of 0.01 turns 200 × 100 canvas units into 2 × 1 world units, which the camera shows
    // as 200 × 100 pixels again.
    canvas->transform().setLocalScale({0.01f, 0.01f, 1});
    canvas->transform().setPosition({1, 2, 0});
    RectTransform* label = MakeFull("label", *canvas);
    // 2 × 1 units centred on (1, 2): 200 × 100 pixels centred on (640, 760).
    ExpectRectNear(label->screenRect(), {540, 710, 200, 100}, 0.05f);
}

}  // namespace
}  // namespace engine::testing
