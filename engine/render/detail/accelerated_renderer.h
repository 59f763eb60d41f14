#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

// Engine-private: SDL types inside. The accelerated renderer and the names that tell what it is.

#include <SDL.h>

#include <string>

namespace engine {

/// True for SDL's OpenGL renderers (opengl, opengles, opengles2).
bool IsOpenGl(const char* rendererName);

/// The accelerated renderer SDL gives `window`, presenting in step with the display if it can;
/// null when there is none. When made, `name` is SDL's name for it and `glRenderer` the
/// GL_RENDERER string of an OpenGL one (else empty); both are left alone otherwise.
SDL_Renderer* CreateAccelerated(SDL_Window* window, std::string& name, std::string& glRenderer);

}  // namespace engine
