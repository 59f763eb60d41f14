#include "engine/render/render_system.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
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

/// Every call one frame made to its painter, kept so the next frame can be compared with it and
/// so the frame can be drawn for real once it is known to differ.
class FrameRecording : public Painter {
public:
    /// Starts a new frame for `target` (which measures text and gives the size).
    void Begin(Painter& target, Color background) {
        target_ = &target;
        background_ = background;
        size_ = target.size();
        calls_.clear();
        vertices_.clear();
        indices_.clear();
        text_.clear();
    }

    Vector2 size() const override { return size_; }
    void DrawTriangles(const Sprite* sprite, Vector2 pixelSize, std::span<const Vertex> vertices,
                       std::span<const int> indices) override {
        Call call{Kind::Triangles};
        call.sprite = sprite;
        call.pixelSize = pixelSize;
        call.first = vertices_.size();
        call.count = vertices.size();
        call.firstIndex = indices_.size();
        call.indexCount = indices.size();
        vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
        indices_.insert(indices_.end(), indices.begin(), indices.end());
        calls_.push_back(call);
    }
    void DrawText(std::string_view utf8, const TextStyle& style, Vector2 topLeft) override {
        Call call{Kind::Text};
        call.style = style;
        call.pixelSize = topLeft;
        call.first = text_.size();
        call.count = utf8.size();
        text_.append(utf8);
        calls_.push_back(call);
    }
    Vector2 MeasureText(std::string_view utf8, const TextStyle& style) override {
        return target_->MeasureText(utf8, style);
    }
    void SetClip(const Rect& rect) override {
        Call call{Kind::Clip};
        call.clip = rect;
        calls_.push_back(call);
    }
    void ClearClip() override { calls_.push_back(Call{Kind::Unclip}); }

    /// True when both frames put the same pixels on the same target.
    bool operator==(const FrameRecording& other) const {
        return background_ == other.background_ && size_ == other.size_ && calls_ == other.calls_ &&
               vertices_ == other.vertices_ && indices_ == other.indices_ && text_ == other.text_;
    }

    /// Makes every recorded call on `painter`, in order.
    void Replay(Painter& painter) const {
        for (const Call& call : calls_) {
            switch (call.kind) {
                case Kind::Triangles:
                    painter.DrawTriangles(
                        call.sprite, call.pixelSize,
                        std::span<const Vertex>(vertices_).subspan(call.first, call.count),
                        std::span<const int>(indices_).subspan(call.firstIndex, call.indexCount));
                    break;
                case Kind::Text:
                    painter.DrawText(std::string_view(text_).substr(call.first, call.count),
                                     call.style, call.pixelSize);
                    break;
                case Kind::Clip:
                    painter.SetClip(call.clip);
                    break;
                case Kind::Unclip:
                    painter.ClearClip();
                    break;
            }
        }
    }

private:
    enum class Kind { Triangles, Text, Clip, Unclip };
    // One painter call; its vertices, indices or text lie in the shared pools.
    struct Call {
        explicit Call(Kind k) : kind(k) {}
        Kind kind;
        const Sprite* sprite = nullptr;
        Vector2 pixelSize;  // for text: the top-left corner
        size_t first = 0, count = 0;
        size_t firstIndex = 0, indexCount = 0;
        TextStyle style;
        Rect clip;
        bool operator==(const Call&) const = default;
    };

    Painter* target_ = nullptr;
    Color background_;
    Vector2 size_;
    std::vector<Call> calls_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::string text_;
};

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
