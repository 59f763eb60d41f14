/*
 * Chooses a Target subclass from the target type at construction and forwards the target text, the
 * counts and the completion test to it. For NONE or an unknown type no target object exists, and
 * each forwarding method has its own answer for that case. The text must be set before completion
 * is asked about, because a target without counters already reads as complete.
 */
#include "game/levels/target_manager.h"

namespace game {

TargetManager::TargetManager(TargetType targetType_) : targetType(targetType_) {
    switch (targetType) {
        case TargetType::TOP:
            target = std::make_unique<TopTarget>();
            break;
        case TargetType::ANIMAL:
            target = std::make_unique<AnimalTarget>();
            break;
        case TargetType::FISH:
            target = std::make_unique<FishTarget>();
            break;
        case TargetType::ROUND:
            target = std::make_unique<RoundTarget>();
            break;
        default:
            break;
    }
}

bool TargetManager::setTarget(std::string_view targetInfo, std::string& error) {
    // Without a target there is nothing to refuse, so this succeeds and leaves error untouched.
    return !target || target->setTargetInfo(targetInfo, error);
}

void TargetManager::AddTargetCount(int32_t itemTpye) {
    if (!target) return;
    target->AddTargetCount(itemTpye);
    // Raised after the counter has changed, so listeners read the new value; it is raised even
    // when the number matched no counter.
    onTargetChanged();
}

bool TargetManager::CheckTargetComplete() const {
    // A level without a target cannot be won by its counters; the checker refuses such files.
    return target && target->CheckTargetComplete();
}

const TargetCounts& TargetManager::targetInfo() const {
    static const TargetCounts none;
    return target ? target->targetInfo() : none;
}

}  // namespace game
