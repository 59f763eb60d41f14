#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "game/foundation/noraml_instance_example.h"
#include "game/levels/boost_type.h"

namespace game {

/// The boosts armed since the last throw and what each one costs: a boost with a charge is handed
/// to the shooter at once and spends its charge on the next throw; one without opens the shop.
class BoostManager : public NoramlInstanceExample<BoostManager> {
public:
    /// Once the board is built: the flags cleared, and nothing armed for a ball that is gone.
    void Init() override;
    /// At the end of a level, won or given up: flags, armed boosts and every charge cleared.
    void ResetBoosts();
    /// When a level is chosen: one charge of each boost.
    void FristerBooster();

    /// Sets that boost's charges to what one purchase grants; anything else does nothing.
    void addBoostLamb(BoostType boostType);
    /// True when the boost has no charge left and must be bought first.
    bool checkCanBuyBoost(BoostType boostType) const;
    /// Arms a boost: refused when the arming rule says so, otherwise handed to the shooter and
    /// spent on the next throw. True when armed.
    bool excuteBoost(BoostType boostType);
    /// The arming rule; on success the boost is put on top of `excuteBoostList`.
    bool checkExcuteBoostCanOrNot(BoostType boostType);
    /// One more spending handler on the throw event.
    void registerExcuteBoostTypeInOnThrew(BoostType boostType);
    /// Spends the boost armed last and drops one spending handler.
    void changeBoostStage();
    /// One charge fewer, never below 0.
    void cutDowBoostLamb(BoostType boostType);

    /// What a boost button of the game screen does: opens the shop for a boost without charges,
    /// arms it otherwise; only while playing or at the level's start, and never while the
    /// current ball carries a power. False when the button does nothing, the arming refused.
    bool OnClickBoost(BoostType boostType);

    bool AimBoost() const { return aimBoost; }
    bool ExtraSwitchBallsBoost() const { return extraSwitchBallsBoost; }
    bool ColorBoost() const { return colorBoost; }
    bool DartBoost() const { return dartBoost; }

    /// The charges one purchase leaves: the shop's label says the same.
    static int ChargesGranted(BoostType boostType);

    /// Run when an armed extra switch-balls boost is spent; set by the shooter.
    std::function<void()> boostCallBack;
    /// The boosts armed since the last throw, the last armed at the back (the top).
    std::vector<BoostType> excuteBoostList;

private:
    void ClearFlags();
    void ClearArmed();

    bool aimBoost = false;
    // Cleared with the others; nothing sets them, the balls carry these boosts themselves.
    bool extraSwitchBallsBoost = false;
    bool colorBoost = false;
    bool dartBoost = false;

    // One per armed boost, oldest first: each throw handler drops the oldest, which is itself.
    std::deque<engine::Subscription> throwHandlers;
};

}  // namespace game
