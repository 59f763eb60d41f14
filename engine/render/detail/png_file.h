#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

// Engine-private: SDL types inside. The game never includes this.

#include <functional>
#include <string>

struct SDL_Surface;

namespace engine {

/// Makes the file the PNG's bytes go to, as open(2) would: a descriptor, or -1 with errno set.
using OpenPngFile = std::function<int(const std::string& temporaryPath)>;

/// Writes `surface` as a PNG at `path`, whole or not at all: the bytes go to a new file beside
/// it, which takes the place of `path` only once every write, the flush to disk and the close
/// have succeeded. On failure nothing is left behind and one line says why
/// ("render: cannot write <path>: <why>").
bool WritePngFile(SDL_Surface* surface, const std::string& path);
/// The same, with the temporary file made by `open` (tests give one that fails).
bool WritePngFile(SDL_Surface* surface, const std::string& path, const OpenPngFile& open);

}  // namespace engine
