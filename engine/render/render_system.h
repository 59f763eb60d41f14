#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/render/render_backend.h"

namespace engine {

class Painter;
class FrameRecording;
class Renderer;

/// Draws the world each frame: clears with the main camera's background, draws every enabled
/// renderer on an active object by sorting layer, order and listing order (a `DrawList` kept by
/// the world, sorted again only when that order may have changed), lets every engine system
/// draw its overlay (the UI), then shows the frame. Also moves particles and trails.
///
/// A run that only writes a screenshot, with no window, draws no frame nobody sees: the frame
/// is drawn when it is written or its pixels are read.
///
/// In a window, a frame that would show exactly what the last drawn one shows (same draw
/// calls, background and target size) is not drawn again: no clear, no draw, no present. The
/// renderers and overlays still make their calls, into a recording that is compared with the
/// last one and replayed into the window only when it differs. A frame is drawn anyway when a
/// redraw was asked (first frame, new backend, `RequestRedraw`, the backend's own request) and
/// at least every `kWindowRefreshFrames`. Other targets draw every frame as before: the
/// headless one draws nothing (renderers build no triangles for it, but still take part and
/// report bad sprites; overlays still lay out and measure), and the off-screen image is the
/// tests' and screenshots' picture.
/// At shutdown a window logs how many frames it drew and skipped.
///
/// As each frame begins it takes the platform's events and applies `Application::fullscreen`
/// to the backend when the wish has changed.
class RenderSystem : public EngineSystem {
public:
    /// With a `screenshot` path, the current frame is written there when the system goes (unless
    /// `WriteScreenshot` wrote it before).
    RenderSystem(std::unique_ptr<RenderBackend> backend, std::string screenshot = {});
    ~RenderSystem() override;

    void BeginFrame() override;
    void Animate(float dt) override;
    void Render() override;
    void Shutdown() override;

    /// Draws into another target from the next frame on (tests pick the off-screen one); the
    /// full-screen wish is applied to it as the next frame begins.
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    Painter& painter();
    RenderBackend& backend() { return *backend_; }
    RenderBackendKind kind() const { return backend_->kind(); }
    /// True when presenting waits for the display (the frame loop need not pace itself).
    bool vsync() const { return backend_->vsync(); }

    /// Writes the current frame as a PNG now, whole or not at all; false (logged) when it
    /// cannot.
    bool SaveScreenshot(const std::string& path);
    /// Draws the current frame and writes it to the configured screenshot (then not again at
    /// shutdown); false, with one log line, when there is none to write or it cannot be
    /// written whole.
    bool WriteScreenshot();
    /// Writes no screenshot, now or at shutdown (a run that was interrupted).
    void DiscardScreenshot() { screenshotWritten_ = true; }
    /// A pixel of the current frame (top-left origin); only the off-screen backend keeps one.
    std::optional<Color> ReadPixel(int x, int y);
    /// How many renderers the last frame drew.
    int drawnRenderers() const { return drawnRenderers_; }
    /// False while frames are drawn only on demand (a screenshot run with no window).
    bool drawsEveryFrame() const;
    /// Draws the next frame even if nothing in it changed.
    void RequestRedraw() { redrawWanted_ = true; }
    /// Frames drawn into the backend, and frames skipped since they would have shown the same.
    long long framesDrawn() const { return framesDrawn_; }
    long long framesSkipped() const { return framesSkipped_; }

    /// A window is drawn again at least every this many frames (half a second at 60 fps),
    /// whatever changed: pixels an uncovered window lost come back even where the platform
    /// does not say it was exposed.
    static constexpr int kWindowRefreshFrames = 30;

private:
    // Records the world and the overlays, then draws them into the backend unless `force` is
    // false and they show what the backend holds already.
    void DrawFrame(bool force);
    // Draws the current frame if it was skipped.
    void DrawIfStale();
    // True when this frame must be drawn even if it looks the same.
    bool RedrawDue();
    // True when frames that change nothing are skipped.
    bool ComparesFrames() const;

    std::unique_ptr<RenderBackend> backend_;
    std::string screenshot_;
    // What the backend was last told of `Application::fullscreen`.
    bool fullscreenApplied_ = false;
    bool screenshotWritten_ = false;
    bool frameDrawn_ = false;
    int drawnRenderers_ = 0;
    // The frame being recorded, and the one the backend holds (null until one is drawn).
    std::unique_ptr<FrameRecording> recording_;
    std::unique_ptr<FrameRecording> shown_;
    bool redrawWanted_ = true;
    int framesSinceDrawn_ = 0;
    long long framesDrawn_ = 0;
    long long framesSkipped_ = 0;
    // This frame's renderers as `Animate` walks them (kept to reuse its memory).
    std::vector<Renderer*> animating_;
};

}  // namespace engine
