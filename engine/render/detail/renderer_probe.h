#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

// Engine-private: learning what the accelerated renderer is in a short-lived child process, so
// that a CPU rasterizer (llvmpipe and its LLVM) is never mapped into a program that would only
// throw it away for SDL's software renderer. No SDL types: the answer and its reading are pure.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/detail/child_process.h"

namespace engine {

/// The hidden argument that makes a program the probe (its only argument).
inline constexpr std::string_view kRendererProbeArgument = "--engine-renderer-probe";
/// How long the probe may take: a window system or driver that hangs costs no more than this.
inline constexpr std::chrono::milliseconds kRendererProbeLimit{3000};
/// The most an answer can be; a longer one is garbage.
inline constexpr std::size_t kRendererProbeMaxAnswer = 4096;

/// What the probe found: the accelerated renderer's names, empty when SDL could make none.
struct ProbeAnswer {
    std::string rendererName;
    std::string glRenderer;
    bool operator==(const ProbeAnswer&) const = default;
};

/// The probe's answer, or why there is none to go by.
struct ProbeOutcome {
    std::optional<ProbeAnswer> answer;
    std::string failure;  ///< for the log line, when there is no answer
    bool operator==(const ProbeOutcome&) const = default;
};

/// The probe's output for what it found.
std::string FormatProbeAnswer(const ProbeAnswer& answer);
/// The probe's output when it could not look (no display, no window).
std::string FormatProbeFailure(std::string_view why);
/// Reads a finished probe: its output and how it ended. Anything but a whole answer from a child
/// that exited cleanly is a failure, said in a few words.
ProbeOutcome JudgeProbe(const ChildRun& run, std::chrono::milliseconds limit);

/// The program started as the probe; empty (the default) when there is none, and a window
/// then asks in its own process.
const std::string& RendererProbeProgram();
void SetRendererProbeProgram(std::string program);

/// True when `argv` starts the program as the probe.
bool IsRendererProbe(int argc, char** argv);
/// Answers the probe on standard output and ends the process at once: nothing it loaded is
/// torn down, so no driver's clean-up can spoil the answer.
[[noreturn]] void AnswerRendererProbeAndExit();

/// A probe on its way: started at once, read when `Finish` is called.
class RendererProbe {
public:
    RendererProbe(const std::string& program, std::chrono::milliseconds limit);
    /// Launches `argv` in place of the probe program (a test's stand-in).
    RendererProbe(const std::vector<std::string>& argv, std::chrono::milliseconds limit);
    ProbeOutcome Finish();

private:
    BoundedChild child_;
    std::chrono::milliseconds limit_;
};

}  // namespace engine
