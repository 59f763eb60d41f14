#include "engine/render/render_system.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_recording.h"
#include "engine/render/painter.h"
#include "engine/render/render_view.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The renderers that take part this frame, kept by the world from frame to frame.
const DrawList& CurrentDrawList() {
    World& world = Engine::current().world();
    DrawList& list = world.Slot<DrawList>();
    list.Refresh(world);
    return list;
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, std::string screenshot)
    : backend_(std::move(backend)),
      screenshot_(std::move(screenshot)),
      recording_(std::make_unique<FrameRecording>()),
      shown_(std::make_unique<FrameRecording>()) {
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
    if (ComparesFrames())
        Log::Info("render: " + std::to_string(framesDrawn_) + " frames drawn, " +
                  std::to_string(framesSkipped_) + " skipped");
}

bool RenderSystem::WriteScreenshot() {
    if (screenshot_.empty()) {
        Log::Error("render: no screenshot was asked for");
        return false;
    }
    // Set before saving, so a failed write also counts as done and is not tried again at shutdown.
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
    redrawWanted_ = true;
}

bool RenderSystem::drawsEveryFrame() const {
    return screenshot_.empty() || backend_->kind() == RenderBackendKind::Window;
}

std::optional<Color> RenderSystem::ReadPixel(int x, int y) {
    DrawIfStale();
    return backend_->ReadPixel(x, y);
}

void RenderSystem::DrawIfStale() {
    if (!frameDrawn_ && Engine::exists()) DrawFrame(true);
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
    // Walk a copy: should an animation ever reach game code that draws a frame, the list may be
    // rebuilt under the walk.
    animating_ = CurrentDrawList().live();
    for (Renderer* r : animating_)
        if (r->alive()) r->Animate(dt);
}

void RenderSystem::Render() {
    frameDrawn_ = false;
    if (drawsEveryFrame())
        DrawFrame(RedrawDue());
    else
        ++framesSkipped_;
}

bool RenderSystem::RedrawDue() {
    // Taken every frame, so a request does not linger into a later one.
    bool asked = backend_->TakeRedrawRequest();
    if (std::exchange(redrawWanted_, false)) asked = true;
    if (framesSinceDrawn_ + 1 >= kWindowRefreshFrames) asked = true;
    return asked;
}

bool RenderSystem::ComparesFrames() const {
    return backend_->kind() == RenderBackendKind::Window;
}

void RenderSystem::DrawFrame(bool force) {
    frameDrawn_ = true;
    Camera* camera = Camera::main();
    const Color background = camera ? camera->backgroundColor : Color::black();
    const bool compare = ComparesFrames();
    Painter* target = &backend_->painter();
    if (compare) {
        recording_->Begin(*target, background);
        target = recording_.get();
    } else {
        backend_->BeginFrame(background);
    }
    Painter& painter = *target;
    drawnRenderers_ = 0;
    if (camera) {
        RenderView view;
        view.eye = Vector2(camera->transform().position());
        view.screenSize = painter.size();
        float halfHeight = std::max(camera->orthographicSize, 1e-6f);
        view.pixelsPerUnit = view.screenSize.y * 0.5f / halfHeight;

        // Drawing runs no game code: the list cannot change under the walk.
        for (Renderer* r : CurrentDrawList().sorted()) {
            r->Draw(painter, view);
            ++drawnRenderers_;
        }
    }
    for (auto& system : Engine::current().systems()) system->DrawOverlay(painter);
    if (compare) {
        if (!force && *recording_ == *shown_) {
            ++framesSkipped_;
            ++framesSinceDrawn_;
            // A drawn frame takes events right after its present, so they show in the next
            // frame; a skipped one takes them here for the same reason.
            backend_->PollEvents();
            return;
        }
        backend_->BeginFrame(background);
        recording_->Replay(backend_->painter());
        std::swap(recording_, shown_);
    }
    backend_->EndFrame();
    ++framesDrawn_;
    framesSinceDrawn_ = 0;
}

}  // namespace engine
