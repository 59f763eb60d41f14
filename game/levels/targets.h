#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/target_counts.h"

namespace game {

/// A level's target: counters keyed by catalogue number, lowered as pieces are destroyed.
class Target {
public:
    virtual ~Target() = default;

    TargetCounts& targetInfo() { return targetInfo_; }
    const TargetCounts& targetInfo() const { return targetInfo_; }

    /// Reads the target text ("3,12|5,8": number,count entries). Entries with a number of 0 or
    /// less are ignored. False, with `error` set, for a malformed entry or a repeated number.
    virtual bool setTargetInfo(std::string_view targetInfo, std::string& error);
    /// Lowers the counter of that catalogue number by one, never below 0.
    virtual void AddTargetCount(int32_t itemType);
    /// True when no counter is above 0; an empty target is complete.
    virtual bool CheckTargetComplete() const;

    /// Every number,count entry of a target text, in order, those of number 0 or less included.
    /// False, with `error` set, when an entry is not two whole numbers.
    static bool SplitTargetText(std::string_view text,
                                std::vector<std::pair<int32_t, int32_t>>& out, std::string& error);

private:
    TargetCounts targetInfo_;
};

/// Clear the top row.
class TopTarget : public Target {};
/// Clear balls of given colours.
class AnimalTarget : public Target {};
/// Break crates.
class FishTarget : public Target {};
/// Clear the pieces of a rotating cluster.
class RoundTarget : public Target {};

}  // namespace game
