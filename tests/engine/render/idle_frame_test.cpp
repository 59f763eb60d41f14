/*
 * Checks that a frame in which nothing visible changed is skipped before it reaches the backend,
 * and that a change is drawn in the next frame. CountingBackend counts what arrives, and
 * IdleFrameTest lets a small scene settle before taking a baseline, so Drawn gives the frames
 * drawn since. The change cases each alter one thing and expect one more drawn frame.
 * PictureWindow then repeats the idea with real pixels, to show that skipping leaves the picture
 * intact.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/render_backend.h"
#include "engine/time/tween.h"
#include "engine/ui/ui.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {
namespace {

// A window that only counts: frames begun and ended, and the calls that reached it.
class CountingBackend : public RenderBackend {
public:
    class CountingPainter : public Painter {
    public:
        Vector2 size() const override { return size_; }
        void DrawTriangles(const Sprite*, Vector2, std::span<const Vertex>,
                           std::span<const int>) override {
            // Counts calls whatever they carry, so a test can tell that nothing was drawn without
            // knowing how the scene is split into calls.
            ++calls;
        }
        void DrawText(std::string_view, const TextStyle&, Vector2) override { ++calls; }
        // Needs no font: each byte is half the size wide, so "Score 0" at size 20 measures 70 by
        // 20. The width depends on the length, and layout gets the same answer each time.
        Vector2 MeasureText(std::string_view utf8, const TextStyle& style) override {
            return {style.size * 0.5f * static_cast<float>(utf8.size()), style.size};
        }
        void SetClip(const Rect&) override {}
        void ClearClip() override {}

        Vector2 size_{200, 200};
        int calls = 0;
    };

    // Both backends in these tests report Window, the kind whose still frames are expected to be
    // skipped.
    RenderBackendKind kind() const override { return RenderBackendKind::Window; }
    Painter& painter() override { return painter_; }
    // Begun and ended frames are counted apart so that a frame opened and then abandoned shows up
    // as a difference.
    void BeginFrame(Color) override { ++begun; }
    void EndFrame() override { ++ended; }
    RenderStats stats() const override { return {}; }

    CountingPainter painter_;
    int begun = 0;
    int ended = 0;
};

class IdleFrameTest : public RenderTest {
public:
    IdleFrameTest() {
        auto counting = std::make_unique<CountingBackend>();
        // The pointer is taken before ownership moves to the render system. The backend goes in
        // before the scene is built, so even the first frame is counted.
        backend = counting.get();
        render().SetBackend(std::move(counting));
        sprite = AddSprite("white_square", {0, 0, 0}, kRed);
        other = AddSprite("white_square", {0.2f, 0, 0}, kBlue);
        GameObject* canvasObject = CreateGameObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        GameObject* label = CreateGameObject("label");
        label->transform().SetParent(&canvasObject->transform(), false);
        auto* rect = label->AddComponent<RectTransform>();
        rect->sizeDelta = {400, 100};
        text = label->AddComponent<Text>();
        text->text = "Score 0";
        // The first frames start everything and draw; from then on the scene stands still.
        Frame();
        Frame();
        // Taken last, once the scene has been drawn and has settled, so the start-up frames do not
        // count as changes.
        drawnBefore = backend->ended;
    }

    // Frames that reached the backend since the scene settled.
    int Drawn() const { return backend->ended - drawnBefore; }
    // The fixture's own parts, for the change cases.
    void Step() { Frame(); }
    Camera& eye() { return *camera; }
    RenderSystem& system() { return render(); }

    // Not owned. After another SetBackend this backend may be gone, so a test that swaps it keeps
    // its own pointer to the new one.
    CountingBackend* backend = nullptr;
    SpriteRenderer* sprite = nullptr;
    SpriteRenderer* other = nullptr;
    Text* text = nullptr;
    int drawnBefore = 0;
};

// Five frames without a change must add five to the skipped count and nothing to the backend's.
// The renderer count stays at 2, for the two sprites.
TEST_F(IdleFrameTest, StillFramesAreNeitherClearedNorDrawnNorShown) {
    int callsBefore = backend->painter_.calls;
    long long skippedBefore = render().framesSkipped();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Drawn(), 0);
    EXPECT_EQ(backend->begun, backend->ended);  // no frame begun and left open either
    EXPECT_EQ(backend->painter_.calls, callsBefore);
    EXPECT_EQ(render().framesSkipped() - skippedBefore, 5);
    // The renderers were still walked: the count describes what the screen shows.
    EXPECT_EQ(render().drawnRenderers(), 2);
}

struct ChangeCase {
    const char* name;
    std::function<void(IdleFrameTest&)> change;
};

class IdleFrameChangeTest : public IdleFrameTest,
                            public ::testing::WithParamInterface<ChangeCase> {};

// A case's change is drawn in the next frame, once: the frame after shows the same again.
TEST_P(IdleFrameChangeTest, IsDrawnOnceThenStillAgain) {
    // The change is made between frames. The next frame brings Drawn to 1, and two more leave it
    // there, which shows that the new state was remembered as the one on screen.
    GetParam().change(*this);
    Frame();
    EXPECT_EQ(Drawn(), 1);
    Frame();
    Frame();
    EXPECT_EQ(Drawn(), 1);
}

// The cases write plain fields and transforms and, apart from the last two, do not ask for a
// redraw, so the change has to be noticed from the scene itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdleFrameChangeTest,
    ::testing::Values(
        ChangeCase{"MovedSprite",
                   [](IdleFrameTest& t) {
                       t.sprite->transform().setPosition({0.01f, 0, 0});
                   }},
        ChangeCase{"MovedParentOfSprite",
                   [](IdleFrameTest& t) {
                       GameObject* parent = CreateGameObject("board");
                       t.sprite->transform().SetParent(&parent->transform(), false);
                       // Gaining a parent may count as a change of its own, so it gets a frame and
                       // the baseline is taken again. What remains is the parent's move alone,
                       // with the sprite's local position untouched.
                       t.Step();
                       t.drawnBefore = t.backend->ended;
                       parent->transform().setPosition({0, 0.3f, 0});
                   }},
        ChangeCase{"Recoloured", [](IdleFrameTest& t) { t.sprite->color = kGreen; }},
        ChangeCase{"NewSortingOrder", [](IdleFrameTest& t) { t.sprite->sortingOrder = 5; }},
        ChangeCase{"RendererDisabled", [](IdleFrameTest& t) { t.other->setEnabled(false); }},
        ChangeCase{"ObjectDeactivated",
                   [](IdleFrameTest& t) { t.other->gameObject().SetActive(false); }},
        ChangeCase{"TextChanged", [](IdleFrameTest& t) { t.text->text = "Score 10"; }},
        ChangeCase{"TextRecoloured", [](IdleFrameTest& t) { t.text->color = kGreen; }},
        ChangeCase{"CameraMoved",
                   [](IdleFrameTest& t) {
                       t.eye().transform().setPosition({0.5f, 0, -10});
                   }},
        ChangeCase{"CameraZoomed", [](IdleFrameTest& t) { t.eye().orthographicSize = 2; }},
        ChangeCase{"BackgroundColour", [](IdleFrameTest& t) { t.eye().backgroundColor = kGreen; }},
        ChangeCase{"Resized",
                   [](IdleFrameTest& t) {
                       // Only the value returned by size() changes, without a call to announce it,
                       // so the system has to compare the size itself.
                       t.backend->painter_.size_ = {300, 150};
                   }},
        ChangeCase{"RedrawAsked", [](IdleFrameTest& t) { t.system().RequestRedraw(); }},
        ChangeCase{"BackendAsked", [](IdleFrameTest& t) { t.backend->RequestRedraw(); }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// A tween changes the scene each frame, so none of the first four may be skipped; they must fit
// within its 0.1 seconds.
TEST_F(IdleFrameTest, RunningTweenDrawsEveryFrameUntilItEnds) {
    Tween::MoveTo(sprite->gameObject(), {0.5f, 0, 0}, 0.1f);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(Drawn(), 4);
    for (int i = 0; i < 10; ++i) Frame();  // it ends within these
    // A fresh baseline is used because the exact frame in which the tween ends does not matter,
    // only that drawing stops afterwards.
    int settled = backend->ended;
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(backend->ended, settled);
}

// Each full run of kWindowRefreshFrames still frames must bring exactly one redraw: one after the
// first run, two after the second.
TEST_F(IdleFrameTest, StillWindowIsDrawnAgainNowAndThen) {
    for (int i = 0; i < RenderSystem::kWindowRefreshFrames; ++i) Frame();
    EXPECT_EQ(Drawn(), 1);
    for (int i = 0; i < RenderSystem::kWindowRefreshFrames; ++i) Frame();
    EXPECT_EQ(Drawn(), 2);
}

// The scene is unchanged, but a new backend has no picture yet, so it must get one frame before
// skipping resumes.
TEST_F(IdleFrameTest, NewBackendIsDrawnAtOnce) {
    auto fresh = std::make_unique<CountingBackend>();
    CountingBackend* next = fresh.get();
    render().SetBackend(std::move(fresh));
    Frame();
    EXPECT_EQ(next->ended, 1);
    Frame();
    EXPECT_EQ(next->ended, 1);
}

TEST_F(IdleFrameTest, ShutdownTellsFramesDrawnAndSkipped) {
    for (int i = 0; i < 3; ++i) Frame();
    sprite->color = kGreen;
    Frame();
    // Both totals are read before Shutdown, since the logged line must carry these same numbers.
    // The recoloured frame is drawn, so it does not add to the 4 skipped.
    long long drawn = render().framesDrawn();
    long long skipped = render().framesSkipped();
    EXPECT_EQ(skipped, 4);  // the settling frame and three still ones
    render().Shutdown();
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "render: " + std::to_string(drawn) +
                                                  " frames drawn, " + std::to_string(skipped) +
                                                  " skipped"));
}

// The real off-screen image, standing in for a window's pixels.
class PictureWindow : public RenderBackend {
public:
    // Passes the calls below on to a 200 by 200 image and changes only the kind reported, so
    // skipping applies while pixels can still be read.
    PictureWindow() : image_(MakeOffscreenBackend(200, 200)) {}
    RenderBackendKind kind() const override { return RenderBackendKind::Window; }
    Painter& painter() override { return image_->painter(); }
    void BeginFrame(Color background) override { image_->BeginFrame(background); }
    void EndFrame() override { image_->EndFrame(); }
    bool SavePng(const std::string& path) override { return image_->SavePng(path); }
    std::optional<Color> ReadPixel(int x, int y) override { return image_->ReadPixel(x, y); }
    RenderStats stats() const override { return image_->stats(); }

private:
    std::unique_ptr<RenderBackend> image_;
};

class IdleFramePictureTest : public RenderTest {
protected:
    IdleFramePictureTest() { render().SetBackend(std::make_unique<PictureWindow>()); }
};

// The picture still shows the scene after skipped frames, and follows a change.
TEST_F(IdleFramePictureTest, SkippedFramesKeepThePictureAndChangesReachIt) {
    SpriteRenderer* square = AddSprite("white_square", {0, 0, 0}, kRed);
    // More frames than the scene needs to settle, so the pixels read next were left by an earlier
    // frame and not made by the latest one.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_GT(render().framesSkipped(), 0);
    EXPECT_PRED2(Near, Pixel(100, 100), kRed);
    EXPECT_PRED2(Near, Pixel(5, 5), kBackground);

    testing_support::TempFolder folder;
    const std::string shot = (folder.path() / "still.png").string();
    // Saved while the scene stands still, so the screenshot has to work from the kept picture.
    ASSERT_TRUE(render().SaveScreenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);

    square->transform().setPosition({-0.7f, 0, 0});
    square->color = kBlue;
    Frame();
    // The square now covers the left side, and the pixel on the right must be background, which
    // shows that the changed frame was cleared before drawing.
    EXPECT_PRED2(Near, Pixel(30, 100), kBlue);
    EXPECT_PRED2(Near, Pixel(150, 100), kBackground);
}

}  // namespace
}  // namespace engine::testing
