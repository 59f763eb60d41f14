/*
 * Probes upwards from level/1 until a lookup comes back empty: with files 1, 2 and 4 the count is
 * 2.
 */
#include "game/levels/level_count.h"

#include <string>

#include "engine/resources/resources.h"

namespace game {

int32_t LevelCount() {
    int32_t count = 0;
    while (!engine::Resources::FindFile(typeid(engine::TextAsset),
                                        "level/" + std::to_string(count + 1))
                .empty())
        ++count;
    return count;
}

}  // namespace game
