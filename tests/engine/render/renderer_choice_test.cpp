/*
 * Checks how a renderer is picked and what the log says about it, on two levels. The rows of the
 * first table go straight into ChooseRenderer, with no window or engine, and compare the decision
 * and its log line in one step. The rows of the second start a windowed engine under the dummy
 * video driver, run it briefly and read the outcome from the captured log. Both tables share the
 * preference constants, and the name in a row becomes part of its test's name.
 */
#include "engine/render/detail/renderer_choice.h"
#include "tests/support/video_driver.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/engine/render/probe_program.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

// One row: the three inputs of ChooseRenderer, then the two halves of the RendererChoice it must
// return. The log line is compared whole, so a changed wording fails here just as a changed
// decision does.
struct ChoiceCase {
    const char* name;
    const char* renderer;  // SDL's accelerated renderer; empty when none could be made
    const char* gl;        // its GL_RENDERER string
    RendererPreference preference;
    bool software;
    const char* logLine;
};

class RendererChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(RendererChoiceTest, PicksTheRendererAndSaysWhy) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(ChooseRenderer(c.renderer, c.gl, c.preference),
              (RendererChoice{c.software, c.logLine}));
}

constexpr auto kAuto = RendererPreference::Auto;
constexpr auto kGpu = RendererPreference::Gpu;
constexpr auto kSoftware = RendererPreference::Software;
// The log drops what follows from the space before the bracket: this string is reported as
// "llvmpipe", and "Zorblax 9000 (rev 2)" as "Zorblax 9000". In kIntel the bracket directly follows
// a letter, and the expected line keeps the whole name.
constexpr const char* kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
constexpr const char* kIntel = "Mesa Intel(R) UHD Graphics";

// Under kAuto the GL string decides, unless there is no accelerated renderer to ask about. kGpu
// overrules that verdict but cannot make a GPU appear: with an empty renderer name it still ends
// in software, with its own wording. kSoftware wins whatever the strings are, so "softwareUntried"
// with two empty ones gets the same line as "softwareOverIntel". GoogleTest needs the names unique
// and without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererChoiceTest,
    ::testing::Values(
        ChoiceCase{"llvmpipe", "opengl", kLlvmpipe, kAuto, true,
                   "render: software renderer (the accelerated one is llvmpipe)"},
        ChoiceCase{"llvmpipeOnGles", "opengles2", kLlvmpipe, kAuto, true,
                   "render: software renderer (the accelerated one is llvmpipe)"},
        ChoiceCase{"softpipe", "opengl", "softpipe", kAuto, true,
                   "render: software renderer (the accelerated one is softpipe)"},
        ChoiceCase{"swrast", "opengl", "Mesa DRI swrast", kAuto, true,
                   "render: software renderer (the accelerated one is Mesa DRI swrast)"},
        ChoiceCase{"softwareRasterizer", "opengl", "Software Rasterizer", kAuto, true,
                   "render: software renderer (the accelerated one is Software Rasterizer)"},
        ChoiceCase{"intel", "opengl", kIntel, kAuto, false,
                   "render: accelerated renderer opengl on Mesa Intel(R) UHD Graphics"},
        // A GL string nobody knows, or none at all, is taken for a GPU.
        ChoiceCase{"unknownGl", "opengl", "Zorblax 9000 (rev 2)", kAuto, false,
                   "render: accelerated renderer opengl on Zorblax 9000"},
        ChoiceCase{"noGlString", "opengl", "", kAuto, false, "render: accelerated renderer opengl"},
        ChoiceCase{"notOpenGl", "direct3d11", "", kAuto, false,
                   "render: accelerated renderer direct3d11"},
        ChoiceCase{"sdlSoftware", "software", "", kAuto, true,
                   "render: software renderer (there is no accelerated renderer)"},
        ChoiceCase{"none", "", "", kAuto, true,
                   "render: software renderer (there is no accelerated renderer)"},
        // The overrides, both ways.
        ChoiceCase{"gpuKeepsLlvmpipe", "opengl", kLlvmpipe, kGpu, false,
                   "render: accelerated renderer opengl on llvmpipe (asked for, though it draws "
                   "on the CPU)"},
        ChoiceCase{"gpuKeepsIntel", "opengl", kIntel, kGpu, false,
                   "render: accelerated renderer opengl on Mesa Intel(R) UHD Graphics (asked "
                   "for)"},
        ChoiceCase{"gpuWithoutOne", "", "", kGpu, true,
                   "render: software renderer (a gpu one was asked for, but there is no "
                   "accelerated renderer)"},
        ChoiceCase{"softwareOverIntel", "opengl", kIntel, kSoftware, true,
                   "render: software renderer (asked for)"},
        ChoiceCase{"softwareUntried", "", "", kSoftware, true,
                   "render: software renderer (asked for)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RendererChoiceTest, RasterizersAreKnownWhateverTheirCase) {
    EXPECT_TRUE(IsSoftwareRasterizer("LLVMPIPE (LLVM 11)"));
    EXPECT_TRUE(IsSoftwareRasterizer("Google SwiftShader"));
    // This GPU's string mentions LLVM too, so looking for that word alone would send real hardware
    // to the software renderer.
    EXPECT_FALSE(IsSoftwareRasterizer("AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)"));
    EXPECT_FALSE(IsSoftwareRasterizer(""));
}

using testing_support::VideoDriver;

// One row for a whole engine start: what the configuration asks for, which probe program is
// offered, and the lines that must appear in the log.
struct WindowCase {
    const char* name;
    RendererPreference preference;
    const char* probe;  // the program started as the renderer probe; empty for none
    const char* logLine;
    const char* probeFailure;  // the line said when the probe fails; empty when none is
};

class WindowRendererTest : public ::testing::TestWithParam<WindowCase> {};

// The dummy video driver has no GPU: every wish ends with SDL's software renderer, said in one
// line, and the loop paces itself. A probe that fails loses no window.
TEST_P(WindowRendererTest, TheWindowSaysInOneLineWhatItDrawsWith) {
    const WindowCase& c = GetParam();
    VideoDriver dummy("dummy");
    ProbeProgram probe(c.probe);
    // Declared ahead of the engine so that it catches the lines of the engine's start as well as
    // those of its shutdown.
    LogCapture logs;
    EngineConfig config;
    config.headless = false;
    config.width = 120;
    config.height = 200;
    config.renderer = c.preference;
    {
        // The inner scope ends the engine before the log is read; lines written while it shuts
        // down are therefore counted too.
        Engine engine(config);
        auto* render = engine.GetSystem<RenderSystem>();
        ASSERT_EQ(render->kind(), RenderBackendKind::Window);
        EXPECT_FALSE(render->vsync());
        engine.Run(3);
        EXPECT_EQ(render->painter().size(), (Vector2{120, 200}));
    }
    // One line on what draws; the frame count at the end is another matter.
    int lines = 0;
    // Each line adds 0 or 1. A probe failure is logged as a warning, so it does not count as a
    // second line on what draws.
    for (auto& line : logs.lines())
        lines += line.level == LogLevel::Info && line.text.starts_with("render:") &&
                 line.text.find("frames drawn") == std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, c.logLine));
    const std::string failure = c.probeFailure;
    // Checked in both directions: a row without an expected failure must not mention the probe at
    // all, which is how the "AsksNoProbe" rows show that the missing program was not tried.
    EXPECT_EQ(logs.Count("renderer probe"), failure.empty() ? 0 : 1);
    if (!failure.empty()) {
        EXPECT_TRUE(logs.Contains(LogLevel::Warning, failure));
    }
}

constexpr const char* kNoAccelerated =
    "render: software renderer (there is no accelerated renderer)";
// Starting it fails because the file does not exist, which gives the "No such file or directory"
// in the expected warning.
constexpr const char* kMissingProbe = "/no/such/probe";

// The missing probe appears under all three preferences, but only kAuto may complain about it, and
// even then the window ends with the same renderer as when the probe answers.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowRendererTest,
    ::testing::Values(
        WindowCase{"auto", kAuto, "", kNoAccelerated, ""},
        WindowCase{"gpu", kGpu, "",
                   "render: software renderer (a gpu one was asked for, but there is no "
                   "accelerated renderer)",
                   ""},
        WindowCase{"software", kSoftware, "", "render: software renderer (asked for)", ""},
        // Left to choose, the window goes by the real probe's answer.
        WindowCase{"autoAsksTheProbe", kAuto, kThisProgram, kNoAccelerated, ""},
        WindowCase{"autoWithoutItsProbe", kAuto, kMissingProbe, kNoAccelerated,
                   "render: the renderer probe failed (it could not be started: No such file or "
                   "directory); the accelerated renderer is tried in this process"},
        // A wish of its own needs no probe: one that cannot start is never tried.
        WindowCase{"gpuAsksNoProbe", kGpu, kMissingProbe,
                   "render: software renderer (a gpu one was asked for, but there is no "
                   "accelerated renderer)",
                   ""},
        WindowCase{"softwareAsksNoProbe", kSoftware, kMissingProbe,
                   "render: software renderer (asked for)", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
