/*
 * Turns templates into UI objects, one from the shipped content and two from inline JSON, and
 * compares the resulting components with the values written there. Each test instantiates, looks a
 * widget up by child path or component type, and reads its fields. The captured log shows whether
 * a build was quiet or reported a bad value, and a tap shows that a widget built from content
 * takes input.
 */
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using WidgetsTemplateTest = UiTest;

TEST_F(WidgetsTemplateTest, APanelTemplateBuildsItsWidgets) {
    Canvas* canvas = MakeCanvas();
    auto panel = Instantiate(*Resources::Load<Template>("Prefabs/UI/panel"), &canvas->transform());
    ASSERT_TRUE(panel);
    // A captured line of whatever level fails the test and prints its text, so a template that
    // builds but complains names its own problem.
    for (auto& line : logs.lines()) ADD_FAILURE() << line.text;
    Transform& root = panel->transform();

    auto* title = root.Find("top/text_title")->gameObject().GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->alignment, TextAlign::MiddleCenter);
    EXPECT_EQ(title->horizontalOverflow, HorizontalWrapMode::Overflow);
    EXPECT_TRUE(title->outline);
    EXPECT_FALSE(title->raycastTarget);
    ASSERT_EQ(title->runs().size(), 2u);

    auto* button = root.Find("btn_play")->gameObject().GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->transition, Transition::Scale);
    EXPECT_FLOAT_EQ(button->pressedScale, 0.8f);
    auto* buttonImage = root.Find("btn_play")->gameObject().GetComponent<Image>();
    EXPECT_EQ(buttonImage->color, (Color{0.2f, 0.7f, 0.3f, 1}));

    auto* slider = root.Find("progressbar")->gameObject().GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 4);
    EXPECT_TRUE(slider->wholeNumbers);
    EXPECT_FALSE(slider->interactable);
    ASSERT_TRUE(slider->fillRect);
    ASSERT_TRUE(slider->handleRect);
    auto* fillImage = slider->fillRect->GetComponent<Image>();
    EXPECT_EQ(fillImage->type, ImageType::Filled);
    EXPECT_EQ(fillImage->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(fillImage->fillAmount, 0.4f);

    // The button works from content: tapped, it clicks.
    int clicks = 0;
    // The counter is captured by reference, which holds because the tap happens before the local
    // goes out of scope.
    button->onClick.AddListener([&] { ++clicks; });
    Tap(Centre(*button->GetComponent<RectTransform>()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTemplateTest, UnknownEnumNamesAreReportedAndDefaultsKept) {
    Canvas* canvas = MakeCanvas();
    Template t = MakeTemplate(R"({ "name": "bad", "components": [
        { "type": "RectTransform" },
        { "type": "Text", "alignment": "Sideways" },
        { "type": "Button", "transition": "Wobble" } ] })");
    // Unreadable names do not stop the build: the object and both components exist, and each
    // offending name appears in an Error line.
    auto bad = Instantiate(t, &canvas->transform());
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->GetComponent<Text>()->alignment, TextAlign::UpperLeft);
    EXPECT_EQ(bad->GetComponent<Button>()->transition, Transition::ColorTint);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Sideways"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Wobble"));
}

TEST_F(WidgetsTemplateTest, ACanvasFromContentGetsARectTransform) {
    Template t = MakeTemplate(R"({ "name": "Canvas", "components": [
        { "type": "Canvas", "referenceResolution": [540, 960], "matchWidthOrHeight": 1,
          "sortingOrder": 3, "renderMode": "ScreenSpaceOverlay" } ] })");
    auto canvasObject = Instantiate(t);
    auto* canvas = canvasObject->GetComponent<Canvas>();
    // With the match at 1 the height decides: 2 times the reference height of 960 corresponds to a
    // screen 1920 high.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_EQ(canvas->sortingOrder, 3);
    // The JSON lists a Canvas alone, so this RectTransform was added while instantiating.
    ASSERT_NE(canvasObject->GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(canvasObject->GetComponent<RectTransform>()->size(), (Vector2{540, 960}));
}

}  // namespace
}  // namespace engine::testing
