/*
 * Checks what the interface draws by letting DrawOverlay write its calls into a recording painter
 * and comparing order, geometry, colours, text and clipping with values worked out by hand. The
 * fixture halves the screen, so canvas units halve on their way to pixels. DrawnNames empties the
 * recording before it draws; a test that calls DrawOverlay itself a second time has to do the
 * same, or index 0 still holds the earlier pass. The last test swaps the recorder for an
 * off-screen backend and reads pixels back.
 */
#include <functional>

#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class DrawTest : public UiTest {
protected:
    DrawTest() { Screen::SetSize(540, 960); }  // the canvas is scaled by one half

    // The red channel doubles as the image's name in the ordering tests: DrawnNames turns 0.2 into
    // "2", so images there need distinct tenths of red.
    Image* AddImage(RectTransform& rt, Color color) {
        auto* image = rt.gameObject().AddComponent<Image>();
        image->color = color;
        return image;
    }
    /// The colours of the triangle batches drawn, in order.
    std::vector<std::string> DrawnNames() {
        painter.calls.clear();
        ui().DrawOverlay(painter);
        std::vector<std::string> names;
        for (auto& call : painter.calls) {
            if (call.kind != RecordingPainter::Call::Triangles) continue;
            float r = call.vertices.front().color.r;
            // A tenth held as a float may land just under the whole number once multiplied, so the
            // value is rounded and not cut off.
            names.push_back(std::to_string(static_cast<int>(std::lround(r * 10))));
        }
        return names;
    }

    RecordingPainter painter;
};

TEST_F(DrawTest, SiblingOrderIsDrawingOrder) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeBox("a", *canvas, {0, 0}, {100, 100});
    RectTransform* b = MakeBox("b", *canvas, {0, 0}, {100, 100});
    // c sits inside b, so it is drawn straight after b and travels with it: with b as first
    // sibling the order is b, c, a, or 2, 3, 1.
    RectTransform* c = MakeBox("c", *b, {0, 0}, {50, 50});
    AddImage(*a, {0.1f, 0, 0, 1});
    AddImage(*b, {0.2f, 0, 0, 1});
    AddImage(*c, {0.3f, 0, 0, 1});
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"1", "2", "3"}));
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"2", "3", "1"}));
    // Only b is switched off, yet c goes too, since children of an inactive object are not drawn.
    b->gameObject().SetActive(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"1"}));
    a->GetComponent<Image>()->setEnabled(false);
    EXPECT_TRUE(DrawnNames().empty());
}

TEST_F(DrawTest, CanvasesDrawWorldFirstThenOverlaysBySortingOrder) {
    GameObject* eye = CreateGameObject("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<Camera>();
    Canvas* high = MakeCanvas("high");
    high->sortingOrder = 2;
    Canvas* low = MakeCanvas("low");
    Canvas* world = MakeCanvas("world");
    world->renderMode = RenderMode::WorldSpace;
    // The highest order of the three, yet this canvas is drawn first: a sorting order does not
    // lift a world-space canvas above the overlays.
    world->sortingOrder = 10;
    AddImage(*MakeFull("h", *high), {0.3f, 0, 0, 1});
    AddImage(*MakeFull("l", *low), {0.2f, 0, 0, 1});
    AddImage(*MakeFull("w", *world), {0.1f, 0, 0, 1});
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(DrawTest, ImagesLandOnTheirScreenRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeBox("box", *canvas, {100, 0}, {200, 100});
    Image* image = AddImage(*box, Color::white());
    image->sprite = Resources::Load<Sprite>("Sprites/red_square");
    ASSERT_TRUE(image->sprite);
    ui().DrawOverlay(painter);
    ASSERT_EQ(painter.calls.size(), 1u);
    // 200 × 100 canvas units at half scale, 50 pixels right of the centre (270, 480).
    ExpectRectNear(painter.calls[0].Bounds(), {270, 455, 100, 50});
    EXPECT_EQ(painter.calls[0].sprite, image->sprite.get());

    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    // Half of the 100 pixel width is left and the left edge stays at 270, so this fill starts from
    // the left.
    image->fillAmount = 0.5f;
    painter.calls.clear();
    ui().DrawOverlay(painter);
    ExpectRectNear(painter.calls[0].Bounds(), {270, 455, 50, 50});

    // A square sprite keeps its shape, centred in the 100 × 50 rectangle.
    image->type = ImageType::Simple;
    // A square fitted into 100 × 50 has a side of 50 and its left edge at 270 + (100 - 50) / 2 =
    // 295. The fill amount is still 0.5, but a Simple image ignores it.
    image->preserveAspect = true;
    painter.calls.clear();
    ui().DrawOverlay(painter);
    ExpectRectNear(painter.calls[0].Bounds(), {295, 455, 50, 50});
}

TEST_F(DrawTest, AnImageBuildsItsTrianglesAgainOnlyWhenTheyChange) {
    // The changes pile up on one image and are not undone, so order matters: the fill cases rely
    // on the earlier one that made the image Filled. rebuilds tells whether one new mesh is
    // expected or none.
    struct Case {
        const char* what;
        std::function<void(Image&, RectTransform&)> change;
        bool rebuilds;
    };
    const Case cases[] = {
        {"nothing", [](Image&, RectTransform&) {}, false},
        {"its colour",
         [](Image& i, RectTransform&) {
             i.color = {0, 1, 0, 1};
         },
         true},
        {"its press tint",
         [](Image& i, RectTransform&) {
             i.setStateTint({0.5f, 0.5f, 0.5f, 1});
         },
         true},
        {"its type",
         [](Image& i, RectTransform&) {
             i.type = ImageType::Filled;
             i.fillMethod = FillMethod::Horizontal;
         },
         true},
        {"its fill amount", [](Image& i, RectTransform&) { i.fillAmount = 0.25f; }, true},
        {"its fill method", [](Image& i, RectTransform&) { i.fillMethod = FillMethod::Radial360; },
         true},
        {"its fill origin", [](Image& i, RectTransform&) { i.fillOrigin = 2; }, true},
        {"its fill direction", [](Image& i, RectTransform&) { i.fillClockwise = false; }, true},
        {"its sprite",
         [](Image& i, RectTransform&) { i.sprite = Resources::Load<Sprite>("Sprites/red_square"); },
         true},
        {"keeping the sprite's shape", [](Image& i, RectTransform&) { i.preserveAspect = true; },
         true},
        {"its size",
         [](Image&, RectTransform& r) {
             // Size and pivot alter the rectangle that the mesh is built from, so the vertices
             // themselves change, unlike in the placement cases further down.
             r.sizeDelta = {300, 100};
         },
         true},
        {"its pivot",
         [](Image&, RectTransform& r) {
             r.pivot = {0, 0};
         },
         true},
        // Moved, turned or scaled, the same triangles are only placed anew.
        {"its position",
         [](Image&, RectTransform& r) {
             r.setAnchoredPosition({-50, 30});
         },
         false},
        {"its turn", [](Image&, RectTransform& r) { r.transform().setLocalEulerZ(30); }, false},
        {"its scale",
         [](Image&, RectTransform& r) {
             r.transform().setLocalScale({2, 1, 1});
         },
         false},
        {"the screen's size", [](Image&, RectTransform&) { Screen::SetSize(1080, 1920); }, false},
    };
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeBox("box", *canvas, {100, 0}, {200, 100});
    Image* image = AddImage(*box, {1, 0, 0, 1});
    // Makes the first build before the counting starts, so that the case "nothing" finds a mesh to
    // reuse.
    ui().DrawOverlay(painter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int builds = image->meshBuilds();
        c.change(*image, *box);
        painter.calls.clear();
        ui().DrawOverlay(painter);
        EXPECT_EQ(image->meshBuilds() - builds, c.rebuilds ? 1 : 0);
        // What is drawn is what a fresh build placed on the screen gives.
        UiMesh fresh = image->BuildMesh(box->rect());
        // The fresh mesh is in the element's own units, and this transform takes it to screen
        // pixels. Position, turn, scale and screen size enter here alone, which is why they need
        // no new mesh.
        Affine2 toScreen;
        ASSERT_TRUE(box->LocalToScreen(toScreen));
        ASSERT_EQ(painter.calls.size(), 1u);
        const auto& drawn = painter.calls[0];
        EXPECT_EQ(drawn.sprite, image->sprite.get());
        EXPECT_EQ(drawn.indices, fresh.indices);
        ASSERT_EQ(drawn.vertices.size(), fresh.vertices.size());
        for (size_t i = 0; i < fresh.vertices.size(); ++i) {
            Vector2 at = toScreen.Apply(fresh.vertices[i].position);
            EXPECT_NEAR(drawn.vertices[i].position.x, at.x, 1e-3f);
            EXPECT_NEAR(drawn.vertices[i].position.y, at.y, 1e-3f);
            EXPECT_EQ(drawn.vertices[i].color, fresh.vertices[i].color);
            EXPECT_EQ(drawn.vertices[i].uv, fresh.vertices[i].uv);
        }
    }
}

TEST_F(DrawTest, TextDrawsItsColouredPiecesScaledWithTheCanvas) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeBox("text_score", *canvas, {0, 0}, {400, 200});
    auto* text = box->gameObject().AddComponent<Text>();
    text->text = "Hi <color=red>5</color>";
    text->fontSize = 40;
    text->alignment = TextAlign::MiddleCenter;
    text->outline = true;
    text->outlineWidth = 4;
    ui().DrawOverlay(painter);
    ASSERT_EQ(painter.calls.size(), 2u);
    auto& first = painter.calls[0];
    auto& second = painter.calls[1];
    EXPECT_EQ(first.text, "Hi ");
    EXPECT_EQ(second.text, "5");
    // Font size and outline width both shrink with the canvas: 40 × 0.5 = 20 here and 4 × 0.5 = 2
    // below.
    EXPECT_FLOAT_EQ(first.style.size, 20);
    EXPECT_TRUE(first.style.outline);
    EXPECT_FLOAT_EQ(first.style.outlineWidth, 2);
    EXPECT_EQ(second.style.color, (Color{1, 0, 0, 1}));
    // "Hi 5" is 40 × 20 pixels, centred on (270, 480).
    EXPECT_FLOAT_EQ(first.at.x, 250);
    EXPECT_FLOAT_EQ(first.at.y, 470);
    // The second piece starts where the first ends: "Hi " is three characters of 10 pixels, so 250
    // + 30 = 280.
    EXPECT_FLOAT_EQ(second.at.x, 280);
}

TEST_F(DrawTest, AScrollViewClipsItsContent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = MakeBox("scroll", *canvas, {0, 0}, {400, 400});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    RectTransform* content = MakeBox("content", *view, {0, 0}, {400, 1200});
    scroll->content = Ref<RectTransform>(content);
    AddImage(*content, {0.5f, 0, 0, 1});
    AddImage(*MakeBox("after", *canvas, {0, 0}, {10, 10}), {0.6f, 0, 0, 1});
    ui().DrawOverlay(painter);
    using Call = RecordingPainter::Call;
    ASSERT_EQ(painter.calls.size(), 4u);
    EXPECT_EQ(painter.calls[0].kind, Call::Clip);
    // The clip is the view's rectangle, not the taller content's: 400 units become 200 pixels,
    // from 270 - 100 = 170 and 480 - 100 = 380.
    ExpectRectNear(painter.calls[0].clip, {170, 380, 200, 200});
    EXPECT_EQ(painter.calls[1].kind, Call::Triangles);
    // The clip has to end before the sibling "after" is drawn, or that image would be cut to the
    // scroll view as well.
    EXPECT_EQ(painter.calls[2].kind, Call::ClearClip);
    EXPECT_EQ(painter.calls[3].kind, Call::Triangles);
}

// The real off-screen renderer: the overlay is drawn over the world.
TEST_F(DrawTest, AUiImageIsDrawnAboveASprite) {
    auto& render = *engine.GetSystem<RenderSystem>();
    auto backend = MakeOffscreenBackend(200, 200);
    if (!backend) GTEST_SKIP() << "no off-screen renderer on this machine";
    render.SetBackend(std::move(backend));
    GameObject* eye = CreateGameObject("Main Camera");
    eye->setTag("MainCamera");
    // A size of 1 shows 2 units over 200 pixels of height, so the sprite covers pixels 50 to 150
    // on both axes.
    eye->AddComponent<Camera>()->orthographicSize = 1;
    GameObject* ball = CreateGameObject("ball");
    auto* sprite = ball->AddComponent<SpriteRenderer>();
    sprite->sprite = Resources::Load<Sprite>("Sprites/red_square");  // 1 × 1 unit: 100 pixels
    ASSERT_TRUE(sprite->sprite);

    Canvas* canvas = MakeCanvas();
    canvas->referenceResolution = {200, 200};
    AddImage(*MakeBox("cover", *canvas, {0, 0}, {40, 40}), {0, 0, 1, 1});
    Frame();
    Color centre = *render.ReadPixel(100, 100);
    // x = 70 lies on the sprite (50 to 150) but beside the cover (80 to 120). Red here proves that
    // the sprite was drawn, so blue in the centre means it was covered and not merely absent.
    Color side = *render.ReadPixel(70, 100);
    EXPECT_NEAR(centre.b, 1, 0.02f);
    EXPECT_NEAR(centre.r, 0, 0.02f);
    EXPECT_NEAR(side.r, 1, 0.02f);
    EXPECT_NEAR(side.b, 0, 0.02f);
}

}  // namespace
}  // namespace engine::testing
