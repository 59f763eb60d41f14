#include "engine/render/render_backend.h"

#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {

bool RenderBackend::SavePng(const std::string& path) {
    Log::Error("render: cannot write " + path + ": nothing is drawn without a window or image");
    return false;
}

std::unique_ptr<RenderBackend> MakeBackend(const EngineConfig& config) {
    std::unique_ptr<RenderBackend> backend;
    if (!config.screenshot.empty())
        backend = MakeOffscreenBackend(config.width, config.height);
    else if (!config.headless)
        backend = OpenWindowBackend(config);
    if (!backend) backend = MakeHeadlessBackend(config.width, config.height);
    return backend;
}

}  // namespace engine
