/*
 * Checks how the render system chooses its backend, how large a target it draws into and how
 * screenshots reach the disk. An engine starts headless, off-screen or with a window depending on
 * its config, and falls back to headless when no window can be had. Drawn results are read back
 * with ReadPixel after a step, or from a saved picture. Some effects come at shutdown, so inner
 * blocks end an engine before the checks that depend on it.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/render/render_fixture.h"
#include "tests/engine/render/screenshot_files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/video_driver.h"

namespace engine::testing {
namespace {

TEST(RenderBackendTest, HeadlessIsTheDefault) {
    Engine engine;
    auto* render = engine.GetSystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->kind(), RenderBackendKind::Headless);
    EXPECT_FALSE(render->vsync());
    EXPECT_EQ(render->painter().size(), (Vector2{540, 960}));
    EXPECT_EQ(Screen::width(), 540);
    engine.Run(3);
    // Headless draws nothing, so there is no pixel to return even after three frames, though
    // painter and Screen report a size.
    EXPECT_FALSE(render->ReadPixel(0, 0));
}

using testing_support::VideoDriver;

TEST(RenderBackendTest, NoDisplayFallsBackToHeadlessWithOneLine) {
    LogCapture logs;
    {
        // Declared before the engine, the driver setting outlasts it. The log capture stands
        // outside the block, so lines written during shutdown count towards the single one
        // allowed.
        VideoDriver none("no_such_display");
        EngineConfig config;
        config.headless = false;
        config.width = 300;
        config.height = 400;
        Engine engine(config);
        auto* render = engine.GetSystem<RenderSystem>();
        EXPECT_EQ(render->kind(), RenderBackendKind::Headless);
        EXPECT_EQ(Screen::width(), 300);
        engine.Run(3);
    }
    int lines = 0;
    for (auto& line : logs.lines()) lines += line.text.starts_with("render:") ? 1 : 0;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "render: no window"));
    EXPECT_TRUE(logs.Contains("running headless"));
}

TEST(RenderBackendTest, ScreenshotIsWrittenAtShutdownAndReadsBack) {
    testing_support::TempFolder folder;
    std::filesystem::path shot = folder / "shot.png";
    {
        Engine engine(ScreenshotConfig(shot));
        EXPECT_EQ(engine.GetSystem<RenderSystem>()->kind(), RenderBackendKind::Offscreen);
        AddSquareScene(kGreen, 20);  // 20 x 20 pixels in the middle
        engine.Run(2);
        // Running frames does not write the file; the end of this block does, when the engine is
        // destroyed.
        EXPECT_FALSE(std::filesystem::exists(shot));
        Resources::SetRoot(ZOOPOP_CONTENT_DIR);
    }
    ASSERT_TRUE(std::filesystem::exists(shot));

    // Read it back through the engine's own sprite loading and drawing.
    Resources::SetRoot(shot.parent_path());
    // Sprites cached under the former root must not answer for this one. The same is done at the
    // end, so later tests do not get the picture from a folder that is gone.
    Resources::ClearCache();
    {
        Engine engine;
        auto* render = engine.GetSystem<RenderSystem>();
        render->SetBackend(MakeOffscreenBackend(64, 48));
        GameObject* eye = CreateGameObject("Main Camera");
        eye->setTag("MainCamera");
        // Half the height is 0.24, so 48 pixels show 0.48 units, or 0.01 a pixel.
        eye->AddComponent<Camera>()->orthographicSize = 0.24f;
        auto* r = CreateGameObject("shot")->AddComponent<SpriteRenderer>();
        r->sprite = Resources::Load<Sprite>(shot.stem().string());
        ASSERT_TRUE(r->sprite);
        EXPECT_EQ(r->sprite->pixelSize, (Vector2{64, 48}));
        engine.Step(1.0f / 60);
        // In a 64 x 48 picture the 20-pixel square covers about x 22 to 42 and y 14 to 34. (32,
        // 24) is inside it and (3, 3) is background.
        EXPECT_PRED2(Near, *render->ReadPixel(32, 24), kRed);
        EXPECT_PRED2(Near, *render->ReadPixel(3, 3), kGreen);
    }
    Resources::SetRoot(ZOOPOP_CONTENT_DIR);
    Resources::ClearCache();
}

TEST(RenderBackendTest, ExplicitScreenshotAndHeadlessRefusal) {
    LogCapture logs;
    testing_support::TempFolder folder;
    Engine engine;
    auto* render = engine.GetSystem<RenderSystem>();
    EXPECT_FALSE(render->SaveScreenshot((folder / "never.png").string()));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "nothing is drawn"));
    render->SetBackend(MakeOffscreenBackend(16, 16));
    engine.Step(1.0f / 60);
    std::filesystem::path shot = folder / "explicit.png";
    // The unnamed stream closes at the end of this statement, so the old file is complete before
    // the screenshot replaces it.
    std::ofstream(shot) << "an older picture";
    EXPECT_TRUE(render->SaveScreenshot(shot.string()));
    std::ifstream in(shot, std::ios::binary);
    char signature[4] = {};
    in.read(signature, 4);
    // A PNG file starts with a byte that is not text, followed by these three letters, so the
    // comparison skips the first one.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // The new picture took the old one's place; nothing else is left beside it.
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"explicit.png"});
}

struct TargetCase {
    const char* name;
    TargetSize asked, fitted;
};

class TargetSizeTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetSizeTest, ATargetIsNoLargerThanAScreenNeeds) {
    LogCapture logs;
    const TargetCase& c = GetParam();
    EXPECT_EQ(FitTargetSize(c.asked.width, c.asked.height), c.fitted);
    // A size raised to the minimum is no shrinking: {0, -5} becomes {1, 1} without a log line.
    bool shrunk = c.fitted.width < c.asked.width || c.fitted.height < c.asked.height;
    EXPECT_EQ(logs.Count("is more than any screen needs; drawing " +
                         std::to_string(c.fitted.width) + " x " + std::to_string(c.fitted.height)),
              shrunk ? 1 : 0);
}

// The pixel limit is 7680 * 4320 = 33,177,600, which is exactly 5760 squared. "tallest" has
// 32,768,000 and passes untouched. For "strip" the height 64 * 8192 / 100000 is 5.24 and becomes
// 5, while the width of "thread" would fall below one pixel and is held at 1. The names become
// test names, so they may contain just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TargetSizeTest,
                         ::testing::Values(TargetCase{"phone", {540, 960}, {540, 960}},
                                           TargetCase{"eightK", {7680, 4320}, {7680, 4320}},
                                           TargetCase{"tallest", {4000, 8192}, {4000, 8192}},
                                           // Past 8K's pixels: shrunk to them, the shape kept.
                                           TargetCase{"square", {16384, 16384}, {5760, 5760}},
                                           // Past 8192 a side.
                                           TargetCase{"strip", {100000, 64}, {8192, 5}},
                                           TargetCase{"thread", {1, 100000}, {1, 8192}},
                                           TargetCase{"nothing", {0, -5}, {1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderBackendTest, TheBackendsDrawIntoAFittedTarget) {
    LogCapture logs;
    EngineConfig config;
    config.width = config.height = 16384;
    Engine engine(config);
    auto* render = engine.GetSystem<RenderSystem>();
    EXPECT_EQ(render->painter().size(), (Vector2{5760, 5760}));
    EXPECT_EQ(Screen::width(), 5760);
    // A long strip off-screen: an image of 8192 x 5, drawn into without a fault.
    render->SetBackend(MakeOffscreenBackend(100000, 64));
    EXPECT_EQ(render->painter().size(), (Vector2{8192, 5}));
    engine.Step(1.0f / 60);
    // Indices start at 0, so this is the last pixel of the fitted image, and x = 8192 is already
    // outside.
    EXPECT_TRUE(render->ReadPixel(8191, 4));
    EXPECT_FALSE(render->ReadPixel(8192, 4));
    // One line comes from the headless start at 16384 x 16384 and one from the off-screen strip.
    EXPECT_EQ(logs.Count("is more than any screen needs"), 2);
}

TEST(RenderBackendTest, AWindowAsksForAFittedSize) {
    VideoDriver dummy("dummy");  // windows that show nothing
    LogCapture logs;
    EngineConfig config;
    config.headless = false;
    config.width = 100000;
    config.height = 64;
    Engine engine(config);
    auto* render = engine.GetSystem<RenderSystem>();
    // The checks below mean nothing after a fall back to headless, so the test stops here if no
    // window was made.
    ASSERT_EQ(render->kind(), RenderBackendKind::Window);
    EXPECT_EQ(render->painter().size(), (Vector2{8192, 5}));
    engine.Run(2);
    // The size is fitted when the window is made; the two frames add no further lines.
    EXPECT_EQ(logs.Count("render: a target of 100000 x 64 pixels"), 1);
}

}  // namespace
}  // namespace engine::testing
