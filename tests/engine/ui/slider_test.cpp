/*
 * Checks a slider from both sides: values set by code and values set by a finger on the track.
 * Either way the value is clamped, rounded if asked, shown by the fill and the handle, and
 * reported to listeners when it changes. The fixture's listener collects each report in seen, so
 * the tests can check the calls as well as the final value.
 */
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// A 1000 × 40 slider from 0 to 100, centred on the screen: its track runs from x = 40 to 1040.
class SliderTest : public UiTest {
protected:
    SliderTest() {
        canvas = MakeCanvas();
        RectTransform* rt = MakeBox("slider", *canvas, {0, 0}, {1000, 40});
        rt->gameObject().AddComponent<Image>();
        slider = rt->gameObject().AddComponent<Slider>();
        slider->maxValue = 100;
        // The fill starts stretched over the whole slider; the slider then narrows it to match the
        // value.
        fill = MakeFull("fill", *rt);
        handle = MakeBox("handle", *rt, {0, 0}, {40, 60});
        handle->gameObject().AddComponent<Image>();
        slider->fillRect = Ref<RectTransform>(fill);
        slider->handleRect = Ref<RectTransform>(handle);
        // The listener holds this, which works because the fixture outlives the test body that
        // triggers it.
        slider->onValueChanged.AddListener([this](float v) { seen.push_back(v); });
    }

    // Fractions outside 0 to 1 are allowed and give points off the track: 1.4 is x = 1440, beyond
    // the screen's right edge.
    Vector2 TrackPoint(float fraction) { return {40 + 1000 * fraction, 960}; }

    Canvas* canvas;
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
    std::vector<float> seen;
};

TEST_F(SliderTest, SetValueClampsRoundsAndNotifiesChanges) {
    struct Case {
        const char* name;
        bool whole;
        float set;
        float expected;
        bool notified;
    };
    // The rows share one slider and must stay in order. "same again" is silent only because the
    // row before left 42.5, and "not a number" expects the 100 left by the row above it. In
    // "whole, clamps" 100.7 rounds to 101, so the limit has to hold after rounding too.
    const Case cases[] = {
        {"inside", false, 42.5f, 42.5f, true},      {"same again", false, 42.5f, 42.5f, false},
        {"above", false, 150, 100, true},           {"below", false, -3, 0, true},
        {"whole, rounds", true, 7.6f, 8, true},     {"whole, rounds down", true, 7.4f, 7, true},
        {"whole, clamps", true, 100.7f, 100, true}, {"not a number", false, NAN, 100, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so a report from an earlier row cannot count for this one.
        seen.clear();
        slider->wholeNumbers = c.whole;
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
        if (c.notified)
            EXPECT_EQ(seen, std::vector<float>{c.expected});
        else
            EXPECT_TRUE(seen.empty());
    }
}

TEST_F(SliderTest, SetValueWithoutNotifyCallsNoListener) {
    slider->SetValueWithoutNotify(30);
    EXPECT_FLOAT_EQ(slider->value(), 30);
    EXPECT_TRUE(seen.empty());
}

TEST_F(SliderTest, FillAndHandleShowTheValue) {
    slider->setValue(25);
    Frame();
    // A quarter of the 1000 track is 250, measured from x = 40, so the fill ends and the handle is
    // centred at 290.
    ExpectRectNear(fill->screenRect(), {40, 940, 250, 40});
    EXPECT_NEAR(Centre(*handle).x, 290, 1e-3f);
}

TEST_F(SliderTest, AFilledImageShowsTheValueByItsFillAmount) {
    auto* image = fill->gameObject().AddComponent<Image>();
    image->type = ImageType::Filled;
    slider->setValue(60);
    // No frame runs before this check, so the amount is written while the value is being set.
    // Narrowing the anchors as well would apply the value twice and show 0.6 × 0.6 = 0.36 of the
    // track.
    EXPECT_FLOAT_EQ(image->fillAmount, 0.6f);
    // The fill keeps its anchors.
    ExpectRectNear(fill->screenRect(), {40, 940, 1000, 40});
}

TEST_F(SliderTest, PressAndDragSetTheValue) {
    TouchDown(TrackPoint(0.3f));
    // The press alone already moves the value, before any drag.
    EXPECT_NEAR(slider->value(), 30, 0.01f);
    TouchMove(TrackPoint(0.55f));
    EXPECT_NEAR(slider->value(), 55, 0.01f);
    TouchMove(TrackPoint(1.4f));  // past the end of the track
    EXPECT_FLOAT_EQ(slider->value(), 100);
    TouchUp(TrackPoint(1.4f));
    // front() and back() must not be called on an empty vector, so the test stops here if nothing
    // was reported.
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 100);
    EXPECT_NEAR(seen.front(), 30, 0.01f);
}

TEST_F(SliderTest, DragWithWholeNumbersStepsInWholeValues) {
    slider->maxValue = 4;
    slider->wholeNumbers = true;
    // On a range of 0 to 4 the drag starts at 0.4, which rounds to 0 and changes nothing, and ends
    // at 3.6, which rounds to 4.
    Drag(TrackPoint(0.1f), TrackPoint(0.9f), 8);
    EXPECT_FLOAT_EQ(slider->value(), 4);
    for (float v : seen) EXPECT_FLOAT_EQ(v, std::round(v));
    EXPECT_EQ(seen.back(), 4);
}

TEST_F(SliderTest, ReversedDirectionCountsFromTheOtherEnd) {
    slider->direction = SliderDirection::RightToLeft;
    // 0.2 from the left is 0.8 from the right, hence 80.
    TouchDown(TrackPoint(0.2f));
    EXPECT_NEAR(slider->value(), 80, 0.01f);
    TouchUp(TrackPoint(0.2f));
}

TEST_F(SliderTest, NotInteractableIgnoresTheFinger) {
    slider->interactable = false;
    // Press, moves and release are all ignored, so neither the value nor the listener sees
    // anything.
    Drag(TrackPoint(0.2f), TrackPoint(0.8f));
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace engine::testing
