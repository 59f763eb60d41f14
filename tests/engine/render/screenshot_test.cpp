// Writing the screenshot: whole or not at all, with one line saying why not; and a run that only
// writes one draws no other frame.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/render/detail/png_file.h"
#include "engine/render/detail/sdl_libraries.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/render/screenshot_files.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {
namespace {

using testing_support::TempFolder;

// Runs an engine that writes its screenshot to `shot`, which cannot be written; what went
// wrong, or empty.
std::string FailToWrite(const TempFolder& folder, const std::string& shot, const char* why) {
    LogCapture logs;
    std::string fault;
    {
        EngineConfig config;
        config.width = 32;
        config.height = 32;
        config.screenshot = shot;
        Engine engine(config);
        engine.Run(2);
        if (engine.GetSystem<RenderSystem>()->WriteScreenshot()) fault += "said it was written; ";
    }
    // One line, and none at shutdown: the failed write is not tried again.
    int lines = 0;
    for (const auto& line : logs.lines()) lines += line.text.starts_with("render:") ? 1 : 0;
    if (lines != 1) fault += std::to_string(lines) + " render lines; ";
    if (logs.Count("render: cannot write " + shot + ": " + why) != 1)
        fault += "no line \"cannot write " + shot + ": " + why + "\"; ";
    for (const std::string& name : FilesIn(folder.path()))
        if (name.find(".tmp") != std::string::npos) fault += "left " + name + " behind; ";
    return fault;
}

// Root writes into any folder: a read-only one is only read-only for another user, so the
// check runs in a child process that has given root up.
std::string AsAnotherUser(const std::function<std::string()>& check) {
    if (::geteuid() != 0) return check();
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(2);
        std::string fault = check();
        if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
        _exit(fault.empty() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return "cannot start a child";
    if (!WIFEXITED(status)) return "the child did not end normally";
    if (WEXITSTATUS(status) == 2) return "cannot become another user";
    return WEXITSTATUS(status) == 0 ? "" : "the child's check failed (see its output)";
}

struct UnwritableCase {
    const char* name;
    // Prepares the folder; the screenshot's path.
    std::string (*prepare)(const TempFolder& folder);
    const char* why;
    bool asAnotherUser;
};

class UnwritableScreenshotTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableScreenshotTest, FailsWithOneLineAndLeavesNothing) {
    TempFolder folder;
    const UnwritableCase& c = GetParam();
    std::string shot = c.prepare(folder);
    auto check = [&] { return FailToWrite(folder, shot, c.why); };
    EXPECT_EQ(c.asAnotherUser ? AsAnotherUser(check) : check(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableScreenshotTest,
    ::testing::Values(
        UnwritableCase{"missingFolder",
                       [](const TempFolder& f) { return (f / "none" / "shot.png").string(); },
                       "No such file or directory", false},
        UnwritableCase{"readOnlyFolder",
                       [](const TempFolder& f) {
                           std::filesystem::create_directory(f / "locked");
                           ::chmod((f / "locked").c_str(), 0555);
                           return (f / "locked" / "shot.png").string();
                       },
                       "Permission denied", true},
        // Fails only as the finished file takes its place: the temporary one must go.
        UnwritableCase{"targetIsAFolder",
                       [](const TempFolder& f) {
                           std::filesystem::create_directories(f / "shot.png" / "inside");
                           return (f / "shot.png").string();
                       },
                       "Is a directory", false}),
    [](const auto& info) { return std::string(info.param.name); });

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(ScreenshotFileTest, AFullDiskLeavesTheOlderPictureWhole) {
    SdlLibraries libraries;
    TempFolder folder;
    std::filesystem::path shot = folder / "shot.png";
    std::ofstream(shot) << "an older picture";
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(image, nullptr);
    LogCapture logs;
    // Every write to /dev/full fails as on a full disk (ENOSPC).
    bool written = WritePngFile(image, shot.string(), [](const std::string&) {
        return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    });
    SDL_FreeSurface(image);
    EXPECT_FALSE(written);
    EXPECT_EQ(logs.Count("render: cannot write " + shot.string() + ": No space left on device"), 1);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(ReadFile(shot), "an older picture");
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"shot.png"});
}

// The colour of a pixel of a PNG file.
Color PixelOfFile(const std::filesystem::path& file, int x, int y) {
    SDL_Surface* read = IMG_Load(file.c_str());
    if (!read) return {-1, -1, -1, -1};
    SDL_Surface* image = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(read);
    if (!image) return {-1, -1, -1, -1};
    Uint32 value = static_cast<const Uint32*>(image->pixels)[y * image->pitch / 4 + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, image->format, &r, &g, &b, &a);
    SDL_FreeSurface(image);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

TEST(ScreenshotFileTest, AScreenshotRunDrawsOnlyTheFrameItWrites) {
    TempFolder folder;
    std::filesystem::path shot = folder / "shot.png";
    Engine engine(ScreenshotConfig(shot));
    auto* render = engine.GetSystem<RenderSystem>();
    ASSERT_EQ(render->kind(), RenderBackendKind::Offscreen);
    EXPECT_FALSE(render->drawsEveryFrame());
    auto* red = AddSquareScene(kGreen, 10, -0.2f);  // centred on pixel (12, 24)
    engine.Run(30);
    EXPECT_EQ(render->backend().stats().texturesRasterised, 0);  // no frame was drawn
    EXPECT_EQ(render->drawnRenderers(), 0);

    // Reading a pixel draws the frame as it is now.
    EXPECT_PRED2(Near, *render->ReadPixel(12, 24), kRed);
    red->transform().setPosition({0.2f, 0, 0});  // to pixel (52, 24)
    engine.Step(1.0f / 60);
    EXPECT_TRUE(render->WriteScreenshot());
    EXPECT_EQ(render->drawnRenderers(), 1);
    EXPECT_PRED2(Near, PixelOfFile(shot, 52, 24), kRed);
    EXPECT_PRED2(Near, PixelOfFile(shot, 12, 24), kGreen);
    Resources::SetRoot(ZOOPOP_CONTENT_DIR);
}

}  // namespace
}  // namespace engine::testing
