#pragma once

#include <cstdint>

namespace game {

/// How many levels the game has: the level files of the content, numbered from 1 without a
/// gap ("level/1", "level/2", ...). The level map and the end of the game count on it.
int32_t LevelCount();

}  // namespace game
