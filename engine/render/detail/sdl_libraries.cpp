/*
 * Counts the live SdlLibraries objects: the first one starts SDL_ttf and SDL_image, the last one
 * quits them.
 */
#include "engine/render/detail/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

int users = 0;
bool ttfOpen = false;

}  // namespace

SdlLibraries::SdlLibraries() {
    if (users++ > 0) return;
    ttfOpen = TTF_Init() == 0;
    // The count stays raised after a failure, so later users neither retry nor log again.
    if (!ttfOpen) Log::Error(std::string("render: text is off: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
}

SdlLibraries::~SdlLibraries() {
    if (--users > 0) return;
    if (ttfOpen) TTF_Quit();
    ttfOpen = false;
    IMG_Quit();
}

bool SdlLibraries::fonts() const {
    return ttfOpen;
}

}  // namespace engine
