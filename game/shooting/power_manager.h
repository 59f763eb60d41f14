#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/event.h"
#include "game/foundation/noraml_instance_example.h"
#include "game/foundation/run_event.h"
#include "game/levels/item_color.h"
#include "game/levels/powerups.h"

namespace game {

/// Raised by `applyPower` with the power the ball in the catapult now carries. The shooter,
/// which builds on the meter, connects its `SetPower` here; until it does, nobody hears it.
inline RunEvent<Powerups> PowerGivenToCurrentBall;

/// The one power meter shared by the power buttons, and the power the last tap chose.
class PowerManager : public NoramlInstanceExample<PowerManager> {
public:
    /// On entering the game scene: collects the four buttons, then empties the meter.
    void Init() override;
    /// Adds the colour of the button of that name to `poweritem`; logs when there is none.
    void findPoweritemAndAddMap(const std::string& name);
    /// Runs after every change of the meter; `Clear` drops it.
    void registerCallback(std::function<void()> callback);
    /// One destroyed ball, whatever its colour: the meter rises by 0.035, capped at exactly 1.
    void addPowerColor(ItemColor color);
    /// Empties the meter and gives the power that stands for `color` to the current ball.
    void applyPower(ItemColor color);
    void removePower();
    /// On leaving the game scene: forgets the buttons and every callback.
    void Clear();

    float PowerNumber() const { return powerNumber; }
    void setPowerNumber(float value);

    /// The colour of each button found by `Init`, each with 0; nothing reads the values.
    std::map<ItemColor, float> poweritem;
    /// The power handed to the current ball by the last tap; NONE otherwise.
    Powerups powerups = Powerups::NONE;

    /// What a ball destroyed on the board adds to the meter.
    static constexpr float kChargePerBall = 0.035f;

private:
    float powerNumber = 0;
    engine::Event<> action;
};

}  // namespace game
