#include "engine/render/render_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/render_view.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Renderers that take part this frame, in listing order.
std::vector<Renderer*> LiveRenderers() {
    std::vector<Renderer*> out;
    for (Renderer* r : Engine::current().world().BehavioursOfType<Renderer>())
        if (r->alive() && r->isActiveAndEnabled()) out.push_back(r);
    return out;
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, std::string screenshot)
    : backend_(std::move(backend)), screenshot_(std::move(screenshot)) {
    // A window opens as the configuration asks, so it already follows the first wish.
    fullscreenApplied_ = backend_->fullscreen();
}

RenderSystem::~RenderSystem() {
    // Without the engine's shutdown call (a system dropped on its own) the world may be gone:
    // write what was drawn last rather than draw it again.
    frameDrawn_ = true;
    if (!screenshot_.empty() && !screenshotWritten_) WriteScreenshot();
}

void RenderSystem::Shutdown() {
    // The world is still there to draw from.
    if (!screenshot_.empty() && !screenshotWritten_) WriteScreenshot();
}

bool RenderSystem::WriteScreenshot() {
    if (screenshot_.empty()) {
        Log::Error("render: no screenshot was asked for");
        return false;
    }
    screenshotWritten_ = true;
    if (!SaveScreenshot(screenshot_)) return false;
    Log::Info("render: screenshot written to " + screenshot_);
    return true;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    if (!backend) return;
    backend_ = std::move(backend);
    fullscreenApplied_ = backend_->fullscreen();
    frameDrawn_ = false;
}

bool RenderSystem::drawsEveryFrame() const {
    return screenshot_.empty() || backend_->kind() == RenderBackendKind::Window;
}

std::optional<Color> RenderSystem::ReadPixel(int x, int y) {
    DrawIfStale();
    return backend_->ReadPixel(x, y);
}

void RenderSystem::DrawIfStale() {
    if (!frameDrawn_ && Engine::exists()) DrawFrame();
}

Painter& RenderSystem::painter() {
    return backend_->painter();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    DrawIfStale();
    return backend_->SavePng(path);
}

void RenderSystem::BeginFrame() {
    if (Application::fullscreen() != fullscreenApplied_) {
        fullscreenApplied_ = Application::fullscreen();
        backend_->SetFullscreen(fullscreenApplied_);
    }
    // Resizes and quits that came while the program slept.
    backend_->PollEvents();
}

void RenderSystem::Animate(float dt) {
    for (Renderer* r : LiveRenderers())
        if (r->alive()) r->Animate(dt);
}

void RenderSystem::Render() {
    frameDrawn_ = false;
    if (drawsEveryFrame()) DrawFrame();
}

void RenderSystem::DrawFrame() {
    frameDrawn_ = true;
    Painter& painter = backend_->painter();
    Camera* camera = Camera::main();
    backend_->BeginFrame(camera ? camera->backgroundColor : Color::black());
    drawnRenderers_ = 0;
    if (camera) {
        RenderView view;
        view.eye = Vector2(camera->transform().position());
        view.screenSize = painter.size();
        float halfHeight = std::max(camera->orthographicSize, 1e-6f);
        view.pixelsPerUnit = view.screenSize.y * 0.5f / halfHeight;

        struct Item {
            Renderer* renderer;
            int layer;
            int order;
        };
        std::vector<Item> items;
        for (Renderer* r : LiveRenderers())
            items.push_back(
                {r, SortingLayers::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder});
        // Stable: equal layer and order keep listing order.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
        });
        for (const Item& item : items) {
            item.renderer->Draw(painter, view);
            ++drawnRenderers_;
        }
    }
    for (auto& system : Engine::current().systems()) system->DrawOverlay(painter);
    backend_->EndFrame();
}

}  // namespace engine
