/*
 * Draws frames into a 32-bit surface in memory and hands the result out as a PNG or as single
 * pixels. MakeOffscreenBackend creates the surface, then a renderer on it, and the backend takes
 * over both. Drawing goes through the SdlPainter, while SavePng and ReadPixel take their pixels
 * straight from the surface, after flushing the renderer.
 */
#include <SDL.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/render/detail/png_file.h"
#include "engine/render/detail/sdl_libraries.h"
#include "engine/render/detail/sdl_painter.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// SDL's software renderer drawing into an image in memory: needs no video driver at all.
class OffscreenBackend : public RenderBackend {
public:
    OffscreenBackend(SDL_Surface* surface, SDL_Renderer* renderer)
        : surface_(surface), renderer_(renderer), painter_(std::make_unique<SdlPainter>(renderer)) {
        Screen::SetSize(surface->w, surface->h);
    }
    ~OffscreenBackend() override {
        painter_.reset();  // its textures belong to the renderer
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    RenderBackendKind kind() const override { return RenderBackendKind::Offscreen; }
    Painter& painter() override { return *painter_; }
    void BeginFrame(Color background) override { painter_->BeginFrame(background); }
    void EndFrame() override { painter_->EndFrame(); }
    RenderStats stats() const override { return painter_->stats(); }

    bool SavePng(const std::string& path) override {
        // SDL may still hold queued draw commands; they reach the surface only with a flush.
        SDL_RenderFlush(renderer_);
        return WritePngFile(surface_, path);
    }

    std::optional<Color> ReadPixel(int x, int y) override {
        if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return std::nullopt;
        SDL_RenderFlush(renderer_);
        // The pitch is in bytes and may exceed width * 4, so the row is found through a byte
        // pointer; x then counts whole 32-bit pixels, matching the ARGB8888 surface made below.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
        return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

private:
    SdlLibraries libraries_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeOffscreenBackend(int width, int height) {
    TargetSize size = FitTargetSize(width, height);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::Error(std::string("render: no off-screen image (") + SDL_GetError() +
                   "); drawing nothing");
        // No backend has taken the surface over yet, so it is freed here.
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<OffscreenBackend>(surface, renderer);
}

}  // namespace engine
