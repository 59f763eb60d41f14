#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

// Engine-private: SDL types inside. The game never includes this.

namespace engine {

/// Holds SDL_ttf and SDL_image open while any backend or font set uses them; the last one
/// to go shuts them down, so no library state outlives the engine.
class SdlLibraries {
public:
    SdlLibraries();
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    /// True when SDL_ttf started.
    bool fonts() const;
};

}  // namespace engine
