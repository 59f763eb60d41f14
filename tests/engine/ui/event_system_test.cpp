/*
 * Checks which interface object lies under the pointer, through IsPointerOverGameObject after a
 * frame and through RaycastAt at a given point, which needs no frame first. The shared set-up is a
 * canvas with a 200 × 200 box in its centre, covering x 440 to 640 and y 860 to 1060 on the
 * screen, so (540, 960) hits it and (100, 100) misses. A counter of hit tests shows when an
 * earlier answer is reused.
 */
#include <functional>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class EventSystemTest : public UiTest {
protected:
    EventSystemTest() {
        canvas = MakeCanvas();
        box = MakeBox("box", *canvas, {0, 0}, {200, 200});
        image = box->gameObject().AddComponent<Image>();
    }
    // Puts the pointer (the mouse, no button held) at a point and runs a frame.
    void Hover(Vector2 at) {
        Input::InjectMouse(ToInput(at), false);
        Frame();
    }

    Canvas* canvas;
    RectTransform* box;
    Image* image;
};

TEST_F(EventSystemTest, TrueOverARaycastTargetOnly) {
    Hover({540, 960});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Hover({100, 100});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    image->raycastTarget = false;
    Hover({540, 960});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EventSystemTest, FollowsTheFirstTouch) {
    TouchDown({540, 960});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // The touch began on the box, but the answer goes by where the finger is now.
    TouchMove({100, 100});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    TouchUp({100, 100});
}

TEST_F(EventSystemTest, InactiveCanvasesAndWorldCanvasesDoNotCount) {
    Hover({540, 960});
    canvas->gameObject().SetActive(false);
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject()) << "inactive canvas";
    canvas->gameObject().SetActive(true);
    canvas->setEnabled(false);
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject()) << "disabled canvas";
    // Each state is put back before the next is tried, so a single cause accounts for each answer.
    canvas->setEnabled(true);

    // A floating score text must not stop the player's shot.
    GameObject* eye = CreateGameObject("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<Camera>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->GetComponent<RectTransform>()->sizeDelta = {1000, 1000};
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject()) << "world-space canvas";
}

TEST_F(EventSystemTest, AReleaseThatClosesAPanelStillCountsAsOverIt) {
    auto* button = box->gameObject().AddComponent<Button>();
    button->onClick.AddListener([this] { box->gameObject().SetActive(false); });
    bool overOnRelease = false;
    TouchDown({540, 960});
    Input::InjectTouch(0, TouchPhase::Ended, ToInput({540, 960}));
    Frame();
    overOnRelease = EventSystem::IsPointerOverGameObject();
    // The closed panel proves that the click ran within that frame; without this check, a button
    // that never fired would pass the next line too.
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_TRUE(overOnRelease);
}

TEST_F(EventSystemTest, AnUnchangedInterfaceIsNotHitTestedAgain) {
    GameObject* ball = CreateGameObject("ball");
    Text* score =
        MakeBox("text_score", *canvas, {0, 400}, {300, 80})->gameObject().AddComponent<Text>();
    score->raycastTarget = false;
    // A decoration that takes no pointer, away from it at first.
    RectTransform* glow = MakeBox("glow", *canvas, {300, 0}, {100, 100});
    Image* glowImage = glow->gameObject().AddComponent<Image>();
    glowImage->raycastTarget = false;
    // Only injects the mouse; the loop runs the frames. The cases go back to 550 and not 540,
    // because the answer at 540 is already kept for that state of the interface and would need no
    // new test.
    auto point = [](float x) { Input::InjectMouse(ToInput({x, 960}), false); };

    // The changes add up from case to case. tested expects one new hit test over the three frames,
    // or none, and an empty over means that the pointer is on nothing.
    struct Case {
        const char* what;
        std::function<void()> between;  // done before the next frames
        bool tested;
        const char* over;  // what the pointer is over then
    };
    const Case cases[] = {
        {"nothing", [] {}, false, "box"},
        {"questions from the game",
         [] {
             EventSystem::RaycastAt(ToInput({540, 960}));
         },
         false, "box"},
        {"an object outside the interface moves", [&] { ball->transform().Rotate(5); }, false,
         "box"},
        {"a text changes", [&] { score->text = "1200"; }, false, "box"},
        {"a colour changes",
         [&] {
             image->color = {1, 0, 0, 1};
         },
         false, "box"},
        {"a decoration turns", [&] { glow->transform().Rotate(10); }, false, "box"},
        {"a decoration moves under the pointer",
         [&] {
             // Costs no test while glow takes no pointer; once raycastTarget is set, moving it
             // away again does.
             glow->setAnchoredPosition({0, 0});
         },
         false, "box"},
        {"the decoration takes the pointer", [&] { glowImage->raycastTarget = true; }, true,
         "glow"},
        {"the decoration moves away",
         [&] {
             glow->setAnchoredPosition({300, 0});
         },
         true, "box"},
        {"the pointer moves off", [&] { point(100); }, true, ""},
        {"the pointer moves onto the box", [&] { point(550); }, true, "box"},
        // The answers for the last few points are kept with the interface they saw.
        {"the pointer moves off again", [&] { point(100); }, false, ""},
        {"the pointer is back on the box", [&] { point(550); }, false, "box"},
        {"the box moves a little",
         [&] {
             // The pointer is still on the box, now at 441 to 641, but a target has moved, so the
             // kept answers no longer hold.
             box->setAnchoredPosition({1, 0});
         },
         true, "box"},
        {"the box stops taking the pointer", [&] { image->raycastTarget = false; }, true, ""},
        {"the box takes it again", [&] { image->raycastTarget = true; }, true, "box"},
        {"an object is made", [] { CreateGameObject("spark"); }, true, "box"},
        {"the screen changes size", [] { Screen::SetSize(1080, 1921); }, true, "box"},
    };
    // Gets the first hit test done, so that the counter stands still in the opening case.
    Hover({540, 960});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long long before = ui().hitTests();
        c.between();
        Frames(3);
        EXPECT_EQ(ui().hitTests() - before, c.tested ? 1 : 0);
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(), *c.over != 0);
        const Vector2 at = Input::mousePosition();
        GameObject* hit = EventSystem::RaycastAt(at);
        EXPECT_EQ(hit ? hit->name() : "", c.over);
    }
}

TEST_F(EventSystemTest, RaycastAtNamesTheTopmostObject) {
    // Covers x 490 to 690, so 560 lies in both boxes and 450 in the first alone. As the later
    // sibling, top wins the overlap.
    RectTransform* top = MakeBox("top", *canvas, {50, 0}, {200, 200});
    top->gameObject().AddComponent<Image>();
    Vector2 bothAt = ToInput({560, 960});
    Vector2 boxOnlyAt = ToInput({450, 960});
    EXPECT_EQ(EventSystem::RaycastAt(bothAt), &top->gameObject());
    EXPECT_EQ(EventSystem::RaycastAt(boxOnlyAt), &box->gameObject());
    EXPECT_EQ(EventSystem::RaycastAt(ToInput({10, 10})), nullptr);
}

TEST_F(EventSystemTest, SortingOrderDecidesBetweenCanvases) {
    Canvas* front = MakeCanvas("front");
    front->sortingOrder = 5;
    RectTransform* cover = MakeFull("cover", *front);
    cover->gameObject().AddComponent<Image>();
    EXPECT_EQ(EventSystem::RaycastAt(ToInput({540, 960})), &cover->gameObject());
    // Puts the cover behind the box's canvas although it was made later. The same point is asked
    // again with no frame between, so the earlier answer must not outlive the change.
    front->sortingOrder = -1;
    EXPECT_EQ(EventSystem::RaycastAt(ToInput({540, 960})), &box->gameObject());
}

}  // namespace
}  // namespace engine::testing
