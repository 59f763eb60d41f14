#include <SDL.h>

#include <memory>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/detail/sdl_events.h"
#include "engine/render/detail/png_file.h"
#include "engine/render/detail/sdl_libraries.h"
#include "engine/render/detail/sdl_painter.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

class WindowBackend : public RenderBackend {
public:
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer)
        : window_(window), renderer_(renderer), painter_(std::make_unique<SdlPainter>(renderer)) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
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
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0)
            Screen::SetSize(w, h);
    }

    SdlLibraries libraries_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlPainter> painter_;
    bool vsync_ = false;
};

}  // namespace

std::unique_ptr<RenderBackend> OpenWindowBackend(const EngineConfig& config) {
    auto fail = [](const char* what) -> std::unique_ptr<RenderBackend> {
        Log::Error(std::string("render: no window (") + what + ": " + SDL_GetError() +
                   "); running headless");
        return nullptr;
    };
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
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        auto none = fail("no renderer");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return none;
    }
    return std::make_unique<WindowBackend>(window, renderer);
}

}  // namespace engine
