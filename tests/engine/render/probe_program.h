#pragma once

#include <string>

#include "engine/render/detail/renderer_probe.h"

namespace engine::testing {

/// The program a window starts as its renderer probe, for a test's life (none before and after:
/// this test program's windows ask in their own process).
class ProbeProgram {
public:
    explicit ProbeProgram(std::string program) : previous_(RendererProbeProgram()) {
        SetRendererProbeProgram(std::move(program));
    }
    ~ProbeProgram() { SetRendererProbeProgram(previous_); }
    ProbeProgram(const ProbeProgram&) = delete;
    ProbeProgram& operator=(const ProbeProgram&) = delete;

private:
    std::string previous_;
};

/// This test program itself, which answers the probe as the game does.
inline constexpr const char* kThisProgram = "/proc/self/exe";

}  // namespace engine::testing
