#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

// Engine-private: which SDL renderer a window draws with. No SDL types: the decision is pure.

#include <string>
#include <string_view>

#include "engine/engine.h"

namespace engine {

/// What a window draws with, and the one log line that says why.
struct RendererChoice {
    bool software = false;  ///< SDL's software renderer; else the accelerated one
    std::string logLine;
    bool operator==(const RendererChoice&) const = default;
};

/// True when an OpenGL renderer string names a rasterizer running on the CPU (llvmpipe and the
/// like): "accelerated" only in name, and slower than SDL's own software renderer.
bool IsSoftwareRasterizer(std::string_view glRenderer);

/// Decides from the accelerated renderer SDL gave (`rendererName` from its info, empty when none
/// could be made), the GL_RENDERER string of an OpenGL one (empty when not known) and what was
/// asked for.
RendererChoice ChooseRenderer(std::string_view rendererName, std::string_view glRenderer,
                              RendererPreference preference);

}  // namespace engine
