#include <SDL.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/detail/sdl_events.h"
#include "engine/render/detail/accelerated_renderer.h"
#include "engine/render/detail/png_file.h"
#include "engine/render/detail/renderer_choice.h"
#include "engine/render/detail/renderer_probe.h"
#include "engine/render/detail/sdl_libraries.h"
#include "engine/render/detail/sdl_painter.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

class WindowBackend : public RenderBackend {
public:
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
        : window_(window),
          renderer_(renderer),
          painter_(std::make_unique<SdlPainter>(renderer)),
          vsync_(vsync) {
        UpdateScreenSize();
    }
    ~WindowBackend() override {
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    RenderBackendKind kind() const override { return RenderBackendKind::Window; }
    Painter& painter() override { return *painter_; }
    bool vsync() const override { return vsync_; }

    void PollEvents() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
                Application::Quit();
                continue;
            }
            // Uncovered or resized: what the window showed is gone, even if the frame is not new.
            if (event.type == SDL_WINDOWEVENT &&
                (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                RequestRedraw();
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            HandleSdlInputEvent(event, w, h);
        }
        UpdateScreenSize();
    }
    void BeginFrame(Color background) override {
        UpdateScreenSize();
        painter_->BeginFrame(background);
    }
    void EndFrame() override {
        painter_->EndFrame();
        SDL_RenderPresent(renderer_);
        // Input is applied as the next frame begins, before this system's turn: taking events
        // here, right after the present, lets them show in the very next frame.
        PollEvents();
    }
    void SetFullscreen(bool fullscreen) override {
        if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            Log::Warning(std::string("render: the window cannot ") +
                         (fullscreen ? "cover the screen: " : "leave the full screen: ") +
                         SDL_GetError());
        UpdateScreenSize();
    }
    bool fullscreen() const override {
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    RenderStats stats() const override { return painter_->stats(); }

    bool SavePng(const std::string& path) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // The surface has the same pixel format as the read below, so the rows are copied in
        // without a mismatch; its pitch tells SDL how far apart they lie.
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          shot->pixels, shot->pitch) != 0) {
            Log::Error("render: cannot write " + path + ": " + SDL_GetError());
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
        bool written = WritePngFile(shot, path);
        SDL_FreeSurface(shot);
        return written;
    }

private:
    void UpdateScreenSize() {
        int w = 0, h = 0;
        // A failed query or an empty size leaves Screen at its last usable size, so layout code
        // does not see a zero width or height.
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0)
            Screen::SetSize(w, h);
    }

    // Declared first, so it is built before the painter and destroyed after it.
    SdlLibraries libraries_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlPainter> painter_;
    bool vsync_ = false;
};

SDL_Renderer* CreateSoftware(SDL_Window* window) {
    // On X11, SDL would otherwise show the software renderer's frames through a texture of the
    // accelerated renderer: the CPU rasterizer we are avoiding. Its own shared-memory images are
    // the plain path. (A value in the environment still wins.)
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// True when presenting really waits for the display. SDL flags a renderer whose driver refused
// vsync (swap interval 0) as waiting all the same and sleeps in the present itself; the frame
// loop sleeps to its rate in that case, so SDL's wait is turned off: never both.
bool PresentWaitsForDisplay(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    const bool flagged = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const bool waits =
        flagged && !software && (!IsOpenGl(info.name) || SDL_GL_GetSwapInterval() != 0);
    if (flagged && !waits) SDL_RenderSetVSync(renderer, 0);
    return waits;
}

// What the probe says, when it was asked and answered; a failure is said in one line and the
// accelerated renderer is then made here, as when there is no probe.
std::optional<ProbeAnswer> ProbeAnswered(std::optional<RendererProbe>& probe) {
    if (!probe) return std::nullopt;
    ProbeOutcome outcome = probe->Finish();
    if (!outcome.answer)
        Log::Warning("render: the renderer probe failed (" + outcome.failure +
                     "); the accelerated renderer is tried in this process");
    return outcome.answer;
}

}  // namespace

std::unique_ptr<RenderBackend> OpenWindowBackend(const EngineConfig& config) {
    auto fail = [](const char* what) -> std::unique_ptr<RenderBackend> {
        Log::Error(std::string("render: no window (") + what + ": " + SDL_GetError() +
                   "); running headless");
        return nullptr;
    };
    // Left to choose, the window asks a child what the accelerated renderer is: made here only
    // to be thrown away, a CPU rasterizer's libraries would stay mapped for the whole run. The
    // child looks while this process opens its own window.
    std::optional<RendererProbe> probe;
    if (config.renderer == RendererPreference::Auto && !RendererProbeProgram().empty())
        probe.emplace(RendererProbeProgram(), kRendererProbeLimit);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display");
    Uint32 flags = SDL_WINDOW_RESIZABLE | (config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    TargetSize size = FitTargetSize(config.width, config.height);
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!window) {
        auto none = fail("cannot open the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return none;
    }
    std::string name, glRenderer;
    // Asked for software, or told the accelerated one would not be kept, it is not even made.
    bool skipAccelerated = config.renderer == RendererPreference::Software;
    if (auto answer = ProbeAnswered(probe)) {
        skipAccelerated =
            ChooseRenderer(answer->rendererName, answer->glRenderer, config.renderer).software;
        if (skipAccelerated) {
            name = answer->rendererName;
            glRenderer = answer->glRenderer;
        }
    }
    SDL_Renderer* renderer =
        skipAccelerated ? nullptr : CreateAccelerated(window, name, glRenderer);
    RendererChoice choice = ChooseRenderer(name, glRenderer, config.renderer);
    if (choice.software) {
        if (renderer) SDL_DestroyRenderer(renderer);
        renderer = CreateSoftware(window);
        // Slow beats no window: the accelerated renderer it would have replaced (made here even
        // when the probe said there is none), said so.
        if (!renderer && config.renderer != RendererPreference::Software) {
            const std::string why = SDL_GetError();
            renderer = CreateAccelerated(window, name, glRenderer);
            choice = {false, "render: accelerated renderer " + name +
                                 " (the software one cannot be made: " + why + ")"};
        }
    }
    if (!renderer) {
        auto none = fail("no renderer");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return none;
    }
    Log::Info(choice.logLine);
    const bool vsync = PresentWaitsForDisplay(renderer);
    return std::make_unique<WindowBackend>(window, renderer, vsync);
}

}  // namespace engine
