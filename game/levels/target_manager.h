#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/foundation/run_event.h"
#include "game/levels/target_type.h"
#include "game/levels/targets.h"

namespace game {

/// Owns one level's target, made from the level file's target line.
class TargetManager {
public:
    /// Makes the target of that type; none for NONE or an unknown type.
    explicit TargetManager(TargetType targetType);

    /// Gives the target its text; see `Target::setTargetInfo`. Without a target it does nothing.
    bool setTarget(std::string_view targetInfo, std::string& error);
    /// Counts one piece under a catalogue number, then raises `onTargetChanged`.
    void AddTargetCount(int32_t itemTpye);
    /// False when there is no target to complete.
    bool CheckTargetComplete() const;

    /// The counters; empty when there is no target.
    const TargetCounts& targetInfo() const;
    TargetType GetTargetType() const { return targetType; }

    /// Raised after every count, so that what shows the counters can re-read them. Static, as
    /// the targets come and go with their levels; the game scene hooks the panels' refresh here
    /// through `MapManager::registerActionInTargetManager`.
    static inline RunEvent<> onTargetChanged;

    std::unique_ptr<Target> target;
    TargetType targetType;
};

}  // namespace game
