// The probe's side: what a program started with the hidden argument does instead of running.

#include <SDL.h>
#include <unistd.h>

#include <string>

#include "engine/render/detail/accelerated_renderer.h"
#include "engine/render/detail/renderer_probe.h"
#include "engine/render/renderer_probe.h"

namespace engine {
namespace {

// Small and never shown: only its renderer is wanted.
constexpr int kProbeWindowSide = 64;

[[noreturn]] void Answer(const std::string& text, int status) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (wrote <= 0) break;
        done += static_cast<size_t>(wrote);
    }
    _exit(status);
}

}  // namespace

bool IsRendererProbe(int argc, char** argv) {
    return argc == 2 && argv[1] == kRendererProbeArgument;
}

void AnswerRendererProbeAndExit() {
    // A look this short leaves the screen saver to the desktop.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        Answer(FormatProbeFailure(std::string("no display: ") + SDL_GetError()), 1);
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          kProbeWindowSide, kProbeWindowSide, SDL_WINDOW_HIDDEN);
    if (!window) Answer(FormatProbeFailure(std::string("no window: ") + SDL_GetError()), 1);
    ProbeAnswer answer;
    CreateAccelerated(window, answer.rendererName, answer.glRenderer);
    Answer(FormatProbeAnswer(answer), 0);
}

void AnswerRendererProbe(int argc, char** argv) {
    if (IsRendererProbe(argc, argv)) AnswerRendererProbeAndExit();
    // The running program itself, wherever it was started from.
    SetRendererProbeProgram("/proc/self/exe");
}

}  // namespace engine
