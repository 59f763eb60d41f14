/*
 * Checks scrolling by sending touches through the fixture and reading how far the content has
 * moved. A touch runs through a frame of input and UI, the scroll rect moves its content, and y()
 * reports the offset. Content 1200 high in a view 400 high leaves a range of 0 at the top to 800
 * at the bottom. Tests that need exact distances turn inertia off, because otherwise the content
 * moves on after the finger lifts.
 */
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// A 400 × 400 view centred on the screen (x 340..740, y 760..1160) showing the top of a list
// 1200 high that scrolls vertically.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        canvas = MakeCanvas();
        RectTransform* view = MakeBox("scroll", *canvas, {0, 0}, {400, 400});
        view->gameObject().AddComponent<Image>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        // With only the vertical axis on, a slanted drag must leave x alone.
        scroll->horizontal = false;
        // Anchors and pivot all sit at the top centre, so an offset of 0 means the tops line up,
        // and a positive y lifts the content to show what lies further down.
        content =
            MakeElement("content", *view, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1200});
        scroll->content = Ref<RectTransform>(content);
    }

    float y() { return content->anchoredPosition().y; }

    Canvas* canvas;
    ScrollRect* scroll;
    RectTransform* content;
};

TEST_F(ScrollRectTest, TheContentFollowsTheFinger) {
    scroll->inertia = false;
    // Touch points count down from the top, offsets count up: a finger going from 1000 to 800
    // pushes the content up by 200. The 40 sideways are dropped.
    Drag({540, 1000}, {500, 800});
    Frames(10);
    EXPECT_NEAR(y(), 200, 0.01f);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.01f) << "horizontal scrolling is off";
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEdges) {
    scroll->movementType = MovementType::Clamped;
    scroll->inertia = false;
    // Each drag covers 380, so three would reach 1140 without the clamp. The same three in reverse
    // would overshoot the top.
    Drag({540, 1150}, {540, 770}, 4);
    Drag({540, 1150}, {540, 770}, 4);
    Drag({540, 1150}, {540, 770}, 4);
    EXPECT_NEAR(y(), 800, 0.01f);
    Drag({540, 770}, {540, 1150}, 4);
    Drag({540, 770}, {540, 1150}, 4);
    Drag({540, 770}, {540, 1150}, 4);
    EXPECT_NEAR(y(), 0, 0.01f);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastItsEdgeAndSpringsBack) {
    TouchDown({540, 800});
    for (int i = 1; i <= 3; ++i) TouchMove({540, 800.0f + 100 * i});
    // Pulled 300 down past the top: it gives way, but less than the finger moved.
    EXPECT_LT(y(), -50);
    EXPECT_GT(y(), -200);
    TouchUp({540, 1100});
    Frames(90);
    EXPECT_NEAR(y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesOnAndSlowsDown) {
    Drag({540, 1100}, {540, 900}, 3);
    float released = y();
    Frames(5);
    float later = y();
    EXPECT_GT(later, released + 1) << "inertia carries it on";
    Frames(300);
    // The speed has to reach zero and not merely shrink each frame, or the list would never come
    // to rest.
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(y(), 800.5f);
}

TEST_F(ScrollRectTest, ButtonsInTheListClickOnATapButNotOnADrag) {
    RectTransform* item =
        MakeElement("btn_item", *content, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {300, 100});
    item->gameObject().AddComponent<Image>();
    int clicks = 0;
    item->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    scroll->inertia = false;
    Vector2 at = Centre(*item);
    // A press on the button that turns into a drag belongs to the list, so its release must not
    // count as a click.
    Drag(at, at + Vector2{0, -40});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(y(), 40, 0.01f) << "the drag scrolled the list";
    // The centre is worked out again because the drag moved the button up by 40; it was at y = 860
    // and is now at 820.
    Tap(Centre(*item));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ItemsScrolledOutOfViewTakeNoPress) {
    // 700 below the content's top edge: under the view, not in it.
    RectTransform* item =
        MakeElement("btn_hidden", *content, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -700}, {300, 100});
    item->gameObject().AddComponent<Image>();
    int clicks = 0;
    item->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The button spans y 1460 to 1560, below the view's end at 1160 but still on the screen. Only
    // the clipping by the view keeps the tap from reaching it.
    Tap(Centre(*item));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
    // The scale runs against the offset: position = 1 - y / 800, so the top is 1, the bottom is 0,
    // and 0.5 gives 400.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 800, 0.01f);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 400, 0.01f);
}

TEST_F(ScrollRectTest, ShortContentStaysWhereItsPivotHoldsIt) {
    // At 200 high the content is shorter than the view and has no range to scroll. The frames
    // after the drag give it time to return to the top.
    content->sizeDelta = {400, 200};
    scroll->inertia = false;
    Drag({540, 1000}, {540, 800});
    Frames(90);
    EXPECT_NEAR(y(), 0, 0.5f);
}

}  // namespace
}  // namespace engine::testing
