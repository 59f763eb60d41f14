#pragma once

namespace engine {

/// The size of the screen (the window, or the off-screen target) in pixels.
class Screen {
public:
    static int width();
    static int height();
    /// Set by the rendering backend when the window opens or changes size.
    static void SetSize(int width, int height);
};

}  // namespace engine
