#pragma once

#include <string>
#include <string_view>

namespace services {

/// A stored key of one level from its format: "{0}" stands for the number, "{0:000}" for the
/// number in at least as many digits as there are zeros ("Level.{0:000}.StarsCount", 7 ->
/// "Level.007.StarsCount"). The rest of the format is kept as it is.
std::string LevelKey(std::string_view format, int level);

}  // namespace services
