#include "engine/render/detail/accelerated_renderer.h"

#include <SDL_opengl.h>

#include <cstring>

namespace engine {
namespace {

// The GL_RENDERER string of the current OpenGL context (the renderer just made), empty when
// there is none.
std::string CurrentGlRenderer() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

bool IsOpenGl(const char* rendererName) {
    return std::strncmp(rendererName, "opengl", 6) == 0;  // also opengles and opengles2
}

SDL_Renderer* CreateAccelerated(SDL_Window* window, std::string& name, std::string& glRenderer) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return renderer;
    name = info.name;
    glRenderer = IsOpenGl(info.name) ? CurrentGlRenderer() : "";
    return renderer;
}

}  // namespace engine
