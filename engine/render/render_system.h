#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/render/render_backend.h"

namespace engine {

class Painter;

/// Draws the world each frame: clears with the main camera's background, draws every enabled
/// renderer on an active object by sorting layer, order and listing order, lets every engine
/// system draw its overlay (the UI), then shows the frame. Also moves particles and trails.
///
/// A run that only writes a screenshot, with no window, draws no frame nobody sees: the frame
/// is drawn when it is written or its pixels are read.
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

private:
    // Draws the world and the overlays into the backend.
    void DrawFrame();
    // Draws the current frame if it was skipped.
    void DrawIfStale();

    std::unique_ptr<RenderBackend> backend_;
    std::string screenshot_;
    // What the backend was last told of `Application::fullscreen`.
    bool fullscreenApplied_ = false;
    bool screenshotWritten_ = false;
    bool frameDrawn_ = false;
    int drawnRenderers_ = 0;
};

}  // namespace engine
