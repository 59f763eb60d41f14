#pragma once

#include <string>

namespace game {

/// A tile-map header record; nothing in the game fills or reads it.
struct map {
    std::string version;
    std::string orientation;
    std::string width;
    std::string height;
    std::string tilewidth;
    std::string tileheight;
};

}  // namespace game
