#pragma once

namespace engine {

/// The screen's size in pixels, as the current engine holds it.
struct ScreenSize {
    int width = 540;
    int height = 960;
};

/// The size of the screen (the window, or the off-screen target) in pixels.
class Screen {
public:
    static int width();
    static int height();
    /// Set by the rendering backend when the window opens or changes size (sizes below 1 are
    /// ignored). With no engine the size reads as the default and is not kept.
    static void SetSize(int width, int height);
};

}  // namespace engine
