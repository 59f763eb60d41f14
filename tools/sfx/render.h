#pragma once

#include <vector>

#include "sound_file.h"

namespace sfx {

/// The finished samples of a file, -1..1, normalised to its peak level.
std::vector<double> Render(const SoundFile& file);

}  // namespace sfx
