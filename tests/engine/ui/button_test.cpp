/*
 * Drives buttons through injected touch and mouse input and checks clicks, blocking, listeners and
 * the pressed look. The first fixture has a single button whose listener counts clicks; its tests
 * press and release at chosen points. The second keeps the pointer still in the middle of the
 * screen while the interface changes around it. Each of its cases builds a scene, rests the
 * pointer, applies one change, rests again for a frame, and then compares the hit object and the
 * result of a tap with the table. Scenes are torn down between cases because they share one test
 * body.
 */
#include <functional>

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
        // Registered first, so this counter runs ahead of listeners that a test adds later.
        button->onClick.AddListener([this] { ++clicks; });
    }

    Canvas* canvas;
    RectTransform* rect;
    Image* image;
    Button* button;
    int clicks = 0;
};

// The release is moved by (40, 20), still inside the button's half size of 150 by 60, so a small
// slide keeps the click. The extra frames show that one release is not counted again.
TEST_F(ButtonTest, PressAndReleaseInsideClicksOnce) {
    Vector2 centre = Centre(*rect);
    TouchDown(centre);
    EXPECT_EQ(clicks, 0);
    TouchUp(centre + Vector2{40, 20});
    EXPECT_EQ(clicks, 1);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheMouseClicksToo) {
    Vector2 at = ToInput(Centre(*rect));
    // Press and release each get a frame of their own; injected back to back, the second state
    // would replace the first before a frame could see it.
    Input::InjectMouse(at, true);
    Frame();
    Input::InjectMouse(at, false);
    Frame();
    EXPECT_EQ(clicks, 1);
}

// A click needs both ends on the button. It spans 390 to 690 across and 900 to 1020 up the screen,
// so (100, 100) is well outside.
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
    // Being half transparent makes no difference: the image takes the press by its rectangle and
    // its raycastTarget flag.
    panel->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 0);

    // Without raycasts the panel lets the press through...
    panel->GetComponent<Image>()->raycastTarget = false;
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 1);

    // ...and earlier in sibling order it lies below the button.
    panel->GetComponent<Image>()->raycastTarget = true;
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
    // Switching off the canvas takes the button out of reach as well, so the count stays at 1.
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
    button->onClick.RemoveListener(token);
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 1);
    // This drops the fixture's own counter too, which is why `clicks` stays at 2 after the next
    // tap.
    button->onClick.RemoveAllListeners();
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(button->onClick.empty());
}

TEST_F(ButtonTest, NotInteractableSwallowsThePressWithoutClicking) {
    // A button below must not get the press either.
    RectTransform* below = MakeBox("below", *canvas, {0, 0}, {600, 600});
    // Larger than the button and moved behind it, so the tap point lies on both; a press that fell
    // through would raise `belowClicks`.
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
    // The state colour is kept apart from the image's own colour, so letting go returns the tint
    // to white without having to restore anything in `color`.
    EXPECT_EQ(image->stateTint(), button->pressedColor);
    EXPECT_EQ(image->color, Color::white()) << "the graphic's own colour is left alone";
    TouchUp(centre);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(image->stateTint(), Color::white());
}

TEST_F(ButtonTest, AScaleShowsWhileHeldAndComesBack) {
    button->transition = Transition::Scale;
    button->pressedScale = 0.8f;
    // Starting from a scale of 2 shows that the pressed scale multiplies the current one, 2 * 0.8
    // = 1.6, and that release restores 2 rather than 1.
    rect->transform().setLocalScale({2, 2, 1});
    Vector2 centre = Centre(*rect);
    TouchDown(centre);
    EXPECT_NEAR(rect->transform().localScale().x, 1.6f, 1e-5f);
    TouchUp(centre);
    EXPECT_NEAR(rect->transform().localScale().x, 2.0f, 1e-5f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DeactivatedWhileHeldLetsGoWithoutClicking) {
    button->transition = Transition::Scale;
    Vector2 centre = Centre(*rect);
    TouchDown(centre);
    // The scale is checked right after this with no frame between, so deactivation itself must
    // undo the pressed look. The later release then finds no held button to click.
    rect->gameObject().SetActive(false);
    EXPECT_NEAR(rect->transform().localScale().x, 1.0f, 1e-5f);
    TouchUp(centre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AListenerMayDestroyItsButton) {
    // The object is destroyed while its own event is still calling listeners. The counter ran
    // before this one, and the frames that follow must get by without the button.
    button->onClick.AddListener([this] { Destroy(rect->gameObject()); });
    Tap(Centre(*rect));
    EXPECT_EQ(clicks, 1);
    Frames(2);
}

TEST_F(ButtonTest, ATapOnTheTextOfAButtonClicksIt) {
    // A label child is the topmost target; the press goes up to its button.
    RectTransform* label = MakeFull("text_ok", *rect);
    label->gameObject().AddComponent<Text>()->text = "OK";
    Tap(Centre(*label));
    EXPECT_EQ(clicks, 1);
}

// The interface changes under a pointer that rests in the middle of the screen: the next frame
// must see the change, both in what the pointer is over and in what a tap there does.
class RestingPointerTest : public UiTest {
protected:
    // The middle of the 1080 by 1920 screen, where boxes placed at (0, 0) are centred.
    static constexpr Vector2 kRest{540, 960};

    // The parts of one case's interface, handed to its steps by reference so that `change` can
    // reach what `before` created. Pointers stay null for parts a case does not use.
    struct Scene {
        Canvas* canvas = nullptr;
        RectTransform* panel = nullptr;   // 600 × 600 in the middle, holds the button
        RectTransform* button = nullptr;  // 200 × 100 in the middle of the panel
        RectTransform* cover = nullptr;   // made by the cases that need one
        GameObject* front = nullptr;      // a second canvas, for the cases that need one
        // Stretches an image over the whole canvas (or `parent`), above what is there.
        RectTransform* Cover(Component& parent) {
            // Created last, so it comes after its siblings and is drawn above them.
            cover = MakeFull("cover", parent);
            cover->gameObject().AddComponent<Image>();
            return cover;
        }
    };

    Scene Build() {
        Scene s;
        s.canvas = MakeCanvas();
        // The panel gets no image, so it is not a target itself: with the button out of the way,
        // the pointer over the panel hits nothing.
        s.panel = MakeBox("panel", *s.canvas, {0, 0}, {600, 600});
        s.button = MakeBox("button", *s.panel, {0, 0}, {200, 100});
        s.button->gameObject().AddComponent<Image>();
        s.button->gameObject().AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        return s;
    }
    // Feeds the same position with no button held, then runs one frame. Since the pointer does not
    // move, any difference in the result comes from the interface.
    void Rest() {
        Input::InjectMouse(ToInput(kRest), false);
        Frame();
    }
    // Gives an empty string when nothing is hit, matching the empty names in the table.
    static std::string HitName() {
        GameObject* hit = EventSystem::RaycastAt(ToInput(kRest));
        return hit ? hit->name() : "";
    }

    int clicks = 0;
};

TEST_F(RestingPointerTest, AChangeUnderTheRestingPointerIsSeenAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> before;  // the state the pointer rests over
        std::function<void(Scene&)> change;
        const char* hitBefore;
        const char* hitAfter;
    };
    auto none = [](Scene&) {};
    const Case cases[] = {
        {"the button moves under it",
         [](Scene& s) {
             // The button is 200 wide, so centred at 250 it covers 150 to 350 right of the middle
             // and misses the pointer.
             s.button->setAnchoredPosition({250, 0});
         },
         [](Scene& s) {
             s.button->setAnchoredPosition({0, 0});
         },
         "", "button"},
        {"the button's parent moves",
         [](Scene& s) {
             s.panel->setAnchoredPosition({400, 0});
         },
         [](Scene& s) {
             s.panel->setAnchoredPosition({0, 0});
         },
         "", "button"},
        {"the button is activated", [](Scene& s) { s.button->gameObject().SetActive(false); },
         [](Scene& s) { s.button->gameObject().SetActive(true); }, "", "button"},
        {"the button grows",
         [](Scene& s) {
             s.button->sizeDelta = {20, 20};
             s.button->setAnchoredPosition({200, 0});
         },
         [](Scene& s) {
             // Still centred 200 to the right, a width of 2000 reaches from -800 to 1200 around
             // the middle. It goes far beyond its 600 wide panel, which does not clip it.
             s.button->sizeDelta = {2000, 20};
         },
         "", "button"},
        {"the button turns",
         [](Scene& s) {
             // A bar from 100 above the middle up to 500 above it, turned to point down.
             s.button->pivot = {0, 0.5f};
             s.button->sizeDelta = {400, 40};
             // At 90 degrees the bar runs upwards from its pivot; at -90 the same bar reaches from
             // 100 above the middle to 300 below it, across the pointer.
             s.button->transform().setLocalEulerZ(90);
             s.button->setAnchoredPosition({0, 100});
         },
         [](Scene& s) { s.button->transform().setLocalEulerZ(-90); }, "", "button"},
        {"the button is scaled away", none,
         [](Scene& s) {
             // A rectangle scaled to nothing has no area left to hit, even though its centre is
             // still under the pointer.
             s.button->transform().setLocalScale({0, 0, 1});
         },
         "button", ""},
        {"its parent shrinks and carries it along",
         [](Scene& s) {
             // Pinned to the panel's right edge, the button covers 200 to 300 right of the middle.
             // When the panel shrinks to 100 wide, that edge moves to 50 and the button covers -50
             // to 50, with none of its own values touched.
             s.button->anchorMin = s.button->anchorMax = s.button->pivot = {1, 0.5f};
             s.button->sizeDelta = {100, 100};
             s.button->setAnchoredPosition({0, 0});
         },
         [](Scene& s) {
             s.panel->sizeDelta = {100, 600};
         },
         "", "button"},
        {"the screen changes size", [](Scene&) { Screen::SetSize(2160, 3840); },
         [](Scene&) { Screen::SetSize(1080, 1920); }, "", "button"},
        {"the button moves to another parent",
         [](Scene& s) {
             // Under this box the button is centred at 400 and covers 300 to 500. Moving it back
             // with its local values kept centres it on the pointer again.
             RectTransform* side = MakeBox("side", *s.canvas, {400, 0}, {300, 300});
             s.button->transform().SetParent(&side->transform(), false);
         },
         [](Scene& s) { s.button->transform().SetParent(&s.panel->transform(), false); }, "",
         "button"},
        {"a panel appears over it", none, [](Scene& s) { s.Cover(*s.canvas); }, "button", "cover"},
        {"a hidden panel over it is shown",
         [](Scene& s) { s.Cover(*s.canvas)->gameObject().SetActive(false); },
         [](Scene& s) { s.cover->gameObject().SetActive(true); }, "button", "cover"},
        {"the panel over it stops taking the pointer", [](Scene& s) { s.Cover(*s.canvas); },
         [](Scene& s) { s.cover->GetComponent<Image>()->raycastTarget = false; }, "cover",
         "button"},
        {"the panel over it goes below", [](Scene& s) { s.Cover(*s.canvas); },
         [](Scene& s) { s.cover->transform().SetAsFirstSibling(); }, "cover", "button"},
        {"the panel over it is destroyed", [](Scene& s) { s.Cover(*s.canvas); },
         [](Scene& s) { Destroy(s.cover->gameObject()); }, "cover", "button"},
        {"the canvas in front goes behind",
         [](Scene& s) {
             Canvas* front = CreateGameObject("front")->AddComponent<Canvas>();
             // Sorting order decides between canvases: at 5 the cover wins, and at -1 it falls
             // behind the main canvas.
             front->sortingOrder = 5;
             s.front = &front->gameObject();
             s.Cover(*front);
         },
         [](Scene& s) { s.front->GetComponent<Canvas>()->sortingOrder = -1; }, "cover", "button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s = Build();
        c.before(s);
        Rest();
        // Stops the test if the starting state is wrong, since the change would then prove
        // nothing. The check below reads the first character of the name, which is zero for an
        // empty one.
        ASSERT_EQ(HitName(), c.hitBefore);
        ASSERT_EQ(EventSystem::IsPointerOverGameObject(), *c.hitBefore != 0);
        c.change(s);
        Rest();
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(), *c.hitAfter != 0);
        EXPECT_EQ(HitName(), c.hitAfter);
        // The counter belongs to the fixture and carries over between cases, so it is cleared
        // before each tap.
        clicks = 0;
        Tap(kRest);
        EXPECT_EQ(clicks, std::string(c.hitAfter) == "button" ? 1 : 0);

        Destroy(s.canvas->gameObject());
        // The front canvas is a root object of its own and does not go away with the main one;
        // left behind, it could take the next case's hits.
        if (s.front) Destroy(s.front);
        // Restores the size for every case, so one that changed the screen cannot shift the middle
        // for the next.
        Screen::SetSize(1080, 1920);
        Frame();
    }
}

}  // namespace
}  // namespace engine::testing
