#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/math.h"

namespace engine {

class Painter;
struct EngineConfig;

/// Where frames go.
enum class RenderBackendKind {
    Headless,   ///< nothing is drawn (text is still measured)
    Offscreen,  ///< drawn into an image in memory, for screenshots and tests
    Window      ///< drawn into the program's window
};

/// What the backend did, for tests and benchmarks.
struct RenderStats {
    int drawCalls = 0;           ///< triangle batches and text runs drawn, last frame
    int texturesRasterised = 0;  ///< sprite images made since the backend opened
    int cachedTextures = 0;      ///< sprite images held now
    int cachedTexts = 0;         ///< text runs held now
    long long textPixels = 0;    ///< pixels of the text runs held now
};

/// A target the render system draws a frame into, through its Painter.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual RenderBackendKind kind() const = 0;
    virtual Painter& painter() = 0;
    /// Platform events (window close, resize), at the start of a frame.
    virtual void PollEvents() {}
    /// Starts a frame filled with `background`.
    virtual void BeginFrame(Color background) = 0;
    /// Finishes the frame (shows it, in a window).
    virtual void EndFrame() = 0;
    /// True when presenting waits for the display's refresh.
    virtual bool vsync() const { return false; }
    /// Covers the whole screen, or goes back to a window; a target with no window keeps the
    /// wish only.
    virtual void SetFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
    /// True while the target covers the screen (or, with no window, was last asked to).
    virtual bool fullscreen() const { return fullscreen_; }
    /// Writes the last frame as a PNG file; false (with a log line) when it cannot.
    virtual bool SavePng(const std::string& path);
    /// A pixel of the last frame (top-left origin), where the backend keeps one.
    virtual std::optional<Color> ReadPixel(int /*x*/, int /*y*/) { return std::nullopt; }
    virtual RenderStats stats() const = 0;

    /// Asks for the next frame to be drawn even if it shows what the last one did (the window
    /// was exposed and lost its pixels).
    void RequestRedraw() { redrawRequested_ = true; }
    /// True once after `RequestRedraw`.
    bool TakeRedrawRequest() { return std::exchange(redrawRequested_, false); }

private:
    bool fullscreen_ = false;
    bool redrawRequested_ = false;
};

/// A target's size in pixels.
struct TargetSize {
    int width = 0, height = 0;
    bool operator==(const TargetSize&) const = default;
};
/// The largest side of a target, and the most pixels one holds (an 8K screen's): nothing one
/// screen shows needs more, and an image that size already takes 130 MB.
inline constexpr int kLargestTargetSide = 8192;
inline constexpr long long kLargestTargetPixels = 7680LL * 4320;
/// A requested target size within those bounds: shrunk to fit, keeping its shape, with a log
/// line; at least 1 × 1.
TargetSize FitTargetSize(int width, int height);

/// Draws nothing; `width` × `height` (within `FitTargetSize`) is the size it reports.
std::unique_ptr<RenderBackend> MakeHeadlessBackend(int width, int height);
/// Draws into an image in memory with SDL's software renderer, of at most `FitTargetSize`;
/// null (logged) if it cannot.
std::unique_ptr<RenderBackend> MakeOffscreenBackend(int width, int height);
/// Opens the program's window; null (logged) when there is no display.
std::unique_ptr<RenderBackend> OpenWindowBackend(const EngineConfig& config);
/// The backend a configuration asks for: off-screen for a screenshot, headless when asked,
/// else a window; falls back to headless rather than failing.
std::unique_ptr<RenderBackend> MakeBackend(const EngineConfig& config);

}  // namespace engine
