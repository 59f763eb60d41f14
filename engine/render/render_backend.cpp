/*
 * Picks the target that frames are drawn into and keeps its size within bounds. MakeBackend asks
 * one factory according to the configuration and replaces a null answer with the headless backend.
 * The base SavePng is the refusal that a backend keeping no image inherits.
 */
#include "engine/render/render_backend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {

TargetSize FitTargetSize(int width, int height) {
    TargetSize asked{std::max(1, width), std::max(1, height)};
    double side = std::max(asked.width, asked.height);
    // Widened before multiplying, because two large int sides could overflow.
    double pixels = static_cast<double>(asked.width) * asked.height;
    // Pixels shrink with the square of the scale, hence the root. For 16384 x 4096 the side allows
    // 0.5 and the pixel count about 0.70, so 0.5 wins and gives 8192 x 2048.
    double scale = std::min({1.0, kLargestTargetSide / side,
                             std::sqrt(static_cast<double>(kLargestTargetPixels) / pixels)});
    if (scale >= 1) return asked;
    auto shrink = [scale](int length) {
        return std::max(1, static_cast<int>(std::floor(length * scale)));
    };
    TargetSize fitted{shrink(asked.width), shrink(asked.height)};
    Log::Warning("render: a target of " + std::to_string(asked.width) + " x " +
                 std::to_string(asked.height) + " pixels is more than any screen needs; drawing " +
                 std::to_string(fitted.width) + " x " + std::to_string(fitted.height));
    return fitted;
}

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
