#include "engine/render/detail/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

// Lower-case marks of the CPU rasterizers that drivers offer as "accelerated": Mesa's
// llvmpipe, softpipe and swrast, Google's SwiftShader, Windows' fallback drivers.
constexpr std::array<std::string_view, 8> kSoftwareRasterizers = {
    "llvmpipe",    "softpipe",    "swrast",       "software rasterizer",
    "swiftshader", "gdi generic", "basic render", "software renderer"};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The device part of a GL renderer string: "llvmpipe (LLVM 15.0.6, 256 bits)" reads "llvmpipe".
std::string_view Device(std::string_view glRenderer) {
    size_t details = glRenderer.find(" (");
    return details == std::string_view::npos ? glRenderer : glRenderer.substr(0, details);
}

// "opengl on Mesa Intel(R) UHD Graphics", or the renderer's name alone.
std::string Describe(std::string_view rendererName, std::string_view glRenderer) {
    std::string text(rendererName);
    if (!glRenderer.empty()) text += " on " + std::string(Device(glRenderer));
    return text;
}

}  // namespace

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    const std::string name = Lower(glRenderer);
    return std::any_of(kSoftwareRasterizers.begin(), kSoftwareRasterizers.end(),
                       [&name](std::string_view mark) { return name.find(mark) != name.npos; });
}

RendererChoice ChooseRenderer(std::string_view rendererName, std::string_view glRenderer,
                              RendererPreference preference) {
    if (preference == RendererPreference::Software)
        return {true, "render: software renderer (asked for)"};
    // SDL names its own renderer "software"; it is what a machine without a GPU driver gives.
    if (rendererName.empty() || rendererName == "software")
        return {true, preference == RendererPreference::Gpu
                          ? "render: software renderer (a gpu one was asked for, but there is "
                            "no accelerated renderer)"
                          : "render: software renderer (there is no accelerated renderer)"};
    const std::string what = Describe(rendererName, glRenderer);
    const bool rasterizer = IsSoftwareRasterizer(glRenderer);
    if (preference == RendererPreference::Gpu)
        return {false,
                "render: accelerated renderer " + what +
                    (rasterizer ? " (asked for, though it draws on the CPU)" : " (asked for)")};
    if (rasterizer)
        return {true, "render: software renderer (the accelerated one is " +
                          std::string(Device(glRenderer)) + ")"};
    return {false, "render: accelerated renderer " + what};
}

}  // namespace engine
