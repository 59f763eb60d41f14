/*
 * Turns a level's target text into counters and lowers them as pieces are counted. Reading takes
 * two steps: SplitTargetText produces plain number and count pairs, then setTargetInfo stores
 * those with a positive number. The target is complete once no stored count is above 0.
 */
#include "game/levels/targets.h"

#include <algorithm>

#include "game/levels/level_text.h"

namespace game {

bool Target::SplitTargetText(std::string_view text, std::vector<std::pair<int32_t, int32_t>>& out,
                             std::string& error) {
    out.clear();
    // "3,12|5,8" yields (3, 12) and (5, 8). Split drops empty pieces, so a trailing "|" does no
    // harm and an empty text succeeds with no entries.
    for (std::string_view entry : LevelText::Split(text, "|")) {
        auto parts = LevelText::Split(entry, ",");
        // Parts after the second are ignored: "3,12,9" reads as 3 and 12.
        if (parts.size() < 2) {
            error = "target entry '" + std::string(entry) + "' needs a number and a count";
            return false;
        }
        auto number = LevelText::ParseInt(parts[0]);
        auto count = LevelText::ParseInt(parts[1]);
        if (!number || !count) {
            error = "target entry '" + std::string(entry) + "' is not two whole numbers";
            return false;
        }
        out.emplace_back(*number, *count);
    }
    return true;
}

bool Target::setTargetInfo(std::string_view targetInfo, std::string& error) {
    std::vector<std::pair<int32_t, int32_t>> entries;
    if (!SplitTargetText(targetInfo, entries, error)) return false;
    // Counters are added to those already held, and the ones added before a repeated number stay
    // when this fails.
    for (auto [number, count] : entries) {
        if (number <= 0) continue;
        if (!targetInfo_.TryAdd(number, count)) {
            error = "target names catalogue number " + std::to_string(number) + " twice";
            return false;
        }
    }
    return true;
}

void Target::AddTargetCount(int32_t itemType) {
    // A number without a counter is ignored.
    if (int32_t* count = targetInfo_.Find(itemType)) *count = std::max(0, *count - 1);
}

bool Target::CheckTargetComplete() const {
    return std::none_of(targetInfo_.begin(), targetInfo_.end(),
                        [](const TargetCounts::Entry& e) { return e.second > 0; });
}

}  // namespace game
