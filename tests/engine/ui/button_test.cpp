/*
 * Presses, releases and taps on a canvas are sent through the input layer, and a listener on the
 * button counts the clicks that result. The fixture builds one button with an image to be hit, and
 * each test changes what lies above, below or inside it, or its state while held. A click needs
 * press and release on the same button; the topmost raycast target takes the press, and a press on
 * a child goes up to its button.
 */
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        canvas = MakeCanvas();
        rect = MakeBox("btn_ok", *canvas, {0, 0}, {300, 120});
        image = rect->gameObject().AddComponent<Image>();
        button = rect->gameObject().AddComponent<Button>();
        // The counter belongs to the fixture, so a test that adds its own listeners still sees
        // clicks counted here.
        button->onClick.AddListener([this] { ++clicks; });
    }

    Canvas* canvas;
    RectTransform* rect;
    Image* image;
    Button* button;
    int clicks = 0;
};

TEST_F(ButtonTest, PressAndReleaseInsideClicksOnce) {
    Vector2 centre = Centre(*rect);
    TouchDown(centre);
    EXPECT_EQ(clicks, 0);
    // The box reaches 150 by 60 units from its centre, so a release moved by (40, 20) is still
    // inside.
    TouchUp(centre + Vector2{40, 20});
    EXPECT_EQ(clicks, 1);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheMouseClicksToo) {
    // Injected input does not use canvas points, so the position is converted first.
    Vector2 at = ToInput(Centre(*rect));
    Input::InjectMouse(at, true);
    // Press and release get a frame each, so that both states of the mouse are seen.
    Frame();
    Input::InjectMouse(at, false);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickWhenPressOrReleaseIsElsewhere) {
    Vector2 centre = Centre(*rect);
    Vector2 outside{100, 100};
    TouchDown(centre);
    TouchUp(outside);
    EXPECT_EQ(clicks, 0) << "released outside";
    Frame();
    TouchDown(outside);
    TouchUp(centre);
    EXPECT_EQ(clicks, 0) << "pressed outside";
}

TEST_F(ButtonTest, APanelAboveBlocksTheButton) {
    // A full-screen image later in sibling order: drawn above, and it takes the press.
    RectTransform* panel = MakeFull("panel", *canvas);
    // Being half transparent does not let the press through; only the raycast flag and the order
    // decide.
    panel->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 0);

    // Without raycasts the panel lets the press through...
    panel->GetComponent<Image>()->raycastTarget = false;
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 1);

    // ...and earlier in sibling order it lies below the button.
    panel->GetComponent<Image>()->raycastTarget = true;
    // The flag is on again, so the order alone now gives the button the press.
    panel->transform().SetAsFirstSibling();
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AnInactivePanelOrCanvasTakesNoPress) {
    RectTransform* panel = MakeFull("panel", *canvas);
    panel->gameObject().AddComponent<Image>();
    panel->gameObject().SetActive(false);
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 1);
    canvas->gameObject().SetActive(false);
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersAreRemovedOneOrAll) {
    int other = 0;
    EventToken token = button->onClick.AddListener([&] { ++other; });
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 1);
    // The token removes just the listener it was returned for, and the fixture's counter goes on.
    button->onClick.RemoveListener(token);
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 1);
    // This drops the fixture's counter too, which is why clicks stays at 2.
    button->onClick.RemoveAllListeners();
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(button->onClick.empty());
}

TEST_F(ButtonTest, NotInteractableSwallowsThePressWithoutClicking) {
    // A button below must not get the press either.
    RectTransform* below = MakeBox("below", *canvas, {0, 0}, {600, 600});
    // Placed under the button but reaching past it on all sides, so it would get any press the
    // button let through.
    below->transform().SetAsFirstSibling();
    below->gameObject().AddComponent<Image>();
    int belowClicks = 0;
    below->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++belowClicks; });
    button->interactable = false;
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(image->stateTint(), button->disabledColor);
}

TEST_F(ButtonTest, ATintShowsWhileHeld) {
    Vector2 centre = Centre(*rect);
    TouchDown(centre);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->stateTint(), button->pressedColor);
    EXPECT_EQ(image->color, Color::white()) << "the graphic's own colour is left alone";
    TouchUp(centre);
    EXPECT_FALSE(button->isPressed());
    // White is the neutral tint, so the image shows its own colour again.
    EXPECT_EQ(image->stateTint(), Color::white());
}

TEST_F(ButtonTest, AScaleShowsWhileHeldAndComesBack) {
    button->transition = Transition::Scale;
    button->pressedScale = 0.8f;
    rect->transform().setLocalScale({2, 2, 1});
    Vector2 centre = Centre(*rect);
    TouchDown(centre);
    // The pressed scale multiplies the object's own: 2 * 0.8 = 1.6. Release must bring back 2, not
    // 1.
    EXPECT_NEAR(rect->transform().localScale().x, 1.6f, 1e-5f);
    TouchUp(centre);
    EXPECT_NEAR(rect->transform().localScale().x, 2.0f, 1e-5f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DeactivatedWhileHeldLetsGoWithoutClicking) {
    button->transition = Transition::Scale;
    Vector2 centre = Centre(*rect);
    TouchDown(centre);
    rect->gameObject().SetActive(false);
    // The scale comes back during the deactivation itself, with no frame in between.
    EXPECT_NEAR(rect->transform().localScale().x, 1.0f, 1e-5f);
    TouchUp(centre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AListenerMayDestroyItsButton) {
    // The button goes away while its own click event is being sent, so sending must not depend on
    // the button afterwards.
    button->onClick.AddListener([this] { Destroy(rect->gameObject()); });
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 1);
    // Later frames must also cope with a pressed target that no longer exists.
    Frames(2);
}

TEST_F(ButtonTest, ATapOnTheTextOfAButtonClicksIt) {
    // A label child is the topmost target; the press goes up to its button.
    RectTransform* label = MakeFull("text_ok", *rect);
    label->gameObject().AddComponent<Text>()->text = "OK";
    Tap(Centre(*label));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
