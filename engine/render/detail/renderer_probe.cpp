#include "engine/render/detail/renderer_probe.h"

#include <string.h>

#include <algorithm>

namespace engine {
namespace {

// First and last lines of every answer: a child that is not the probe (or another version of
// it) cannot be taken for one.
constexpr std::string_view kHeader = "renderer-probe 1";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kName = "name ";
constexpr std::string_view kGl = "gl ";
constexpr std::string_view kError = "error ";
// Longer values are cut: they only go into a log line.
constexpr std::size_t kLongestValue = 256;

bool Printable(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// One line's worth of `text`: control characters (a newline would end the line) become '?'.
std::string Value(std::string_view text) {
    std::string value(text.substr(0, kLongestValue));
    for (char& c : value)
        if (!Printable(std::string_view(&c, 1))) c = '?';
    return value;
}

// The lines of a whole answer: header first, "end" last, every line ended; none otherwise.
std::optional<std::vector<std::string_view>> AnswerLines(std::string_view output) {
    if (output.empty() || output.back() != '\n') return std::nullopt;
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < output.size();) {
        const size_t end = output.find('\n', start);
        lines.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() < 3 || lines.front() != kHeader || lines.back() != kEnd) return std::nullopt;
    if (!std::all_of(lines.begin(), lines.end(), Printable)) return std::nullopt;
    return lines;
}

std::optional<std::string_view> After(std::string_view line, std::string_view key) {
    if (!line.starts_with(key)) return std::nullopt;
    return line.substr(key.size());
}

std::string Duration(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

std::string SignalName(int signal) {
    const char* name = sigabbrev_np(signal);
    return name ? "SIG" + std::string(name) : "signal " + std::to_string(signal);
}

ProbeOutcome Failed(std::string why) {
    return {std::nullopt, std::move(why)};
}

}  // namespace

std::string FormatProbeAnswer(const ProbeAnswer& answer) {
    return std::string(kHeader) + "\n" + std::string(kName) + Value(answer.rendererName) + "\n" +
           std::string(kGl) + Value(answer.glRenderer) + "\n" + std::string(kEnd) + "\n";
}

std::string FormatProbeFailure(std::string_view why) {
    return std::string(kHeader) + "\n" + std::string(kError) + Value(why) + "\n" +
           std::string(kEnd) + "\n";
}

ProbeOutcome JudgeProbe(const ChildRun& run, std::chrono::milliseconds limit) {
    if (!run.startError.empty()) return Failed("it could not be started: " + run.startError);
    if (run.tooLong)
        return Failed("it answered more than " + std::to_string(kRendererProbeMaxAnswer) +
                      " bytes");
    if (run.timedOut) return Failed("it did not end within " + Duration(limit));
    if (run.signal != 0) return Failed("it was ended by " + SignalName(run.signal));
    const auto lines = AnswerLines(run.output);
    // Its own word on why it could not look says more than its exit status.
    if (lines && lines->size() == 3)
        if (auto why = After((*lines)[1], kError); why && !why->empty())
            return Failed(std::string(*why));
    if (run.exitStatus != 0)
        return Failed("it ended with status " + std::to_string(run.exitStatus));
    if (lines && lines->size() == 4) {
        auto name = After((*lines)[1], kName);
        auto gl = After((*lines)[2], kGl);
        // A GL string without a renderer to have it from is not an answer either.
        if (name && gl && (!name->empty() || gl->empty()))
            return {ProbeAnswer{std::string(*name), std::string(*gl)}, {}};
    }
    return Failed("its answer is not understood");
}

namespace {

std::string& ProbeProgram() {
    static std::string program;
    return program;
}

}  // namespace

const std::string& RendererProbeProgram() {
    return ProbeProgram();
}

void SetRendererProbeProgram(std::string program) {
    ProbeProgram() = std::move(program);
}

RendererProbe::RendererProbe(const std::string& program, std::chrono::milliseconds limit)
    : RendererProbe(std::vector<std::string>{program, std::string(kRendererProbeArgument)}, limit) {
}

RendererProbe::RendererProbe(const std::vector<std::string>& argv, std::chrono::milliseconds limit)
    : child_(argv, limit, kRendererProbeMaxAnswer), limit_(limit) {}

ProbeOutcome RendererProbe::Finish() {
    return JudgeProbe(child_.Finish(), limit_);
}

}  // namespace engine
