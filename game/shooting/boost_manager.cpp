#include "game/shooting/boost_manager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/foundation/prefab_path.h"
#include "game/shooting/shoot_controller.h"
#include "game/shooting/ui_panel_boost_shop.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

namespace {

// Charges one purchase grants: one for the boosts that change the ball, three for the others.
constexpr int kBallBoostCharges = 1;
constexpr int kLineBoostCharges = 3;

bool IsArmed(const std::vector<BoostType>& armed, BoostType boostType) {
    return std::find(armed.begin(), armed.end(), boostType) != armed.end();
}

// The charges of a boost in the player's record; none for anything else.
std::optional<int> ChargesOf(BoostType boostType) {
    const DataManager& data = *DataManager::Instance();
    switch (boostType) {
        case BoostType::ColorBallBoost:
            return data.ColorLamb();
        case BoostType::AimBoost:
            return data.AnimLamb();
        case BoostType::ExtraSwitchBallsBoost:
            return data.ExtraLamb();
        case BoostType::DartBoost:
            return data.DartLamb();
        default:
            return std::nullopt;
    }
}

void SetCharges(BoostType boostType, int value) {
    DataManager& data = *DataManager::Instance();
    switch (boostType) {
        case BoostType::ColorBallBoost:
            data.setColorLamb(value);
            break;
        case BoostType::AimBoost:
            data.setAnimLamb(value);
            break;
        case BoostType::ExtraSwitchBallsBoost:
            data.setExtraLamb(value);
            break;
        case BoostType::DartBoost:
            data.setDartLamb(value);
            break;
        default:
            break;
    }
}

constexpr BoostType kBoosts[] = {BoostType::ColorBallBoost, BoostType::AimBoost,
                                 BoostType::ExtraSwitchBallsBoost, BoostType::DartBoost};

// The power of the ball in the catapult; NONE without one.
Powerups CurrentBallPower() {
    auto controller = GameController::Instance();
    BallBase* ball = controller ? controller->shootball() : nullptr;
    return ball ? ball->power() : Powerups::NONE;
}

}  // namespace

int BoostManager::ChargesGranted(BoostType boostType) {
    switch (boostType) {
        case BoostType::ColorBallBoost:
        case BoostType::DartBoost:
            return kBallBoostCharges;
        case BoostType::AimBoost:
        case BoostType::ExtraSwitchBallsBoost:
            return kLineBoostCharges;
        default:
            return 0;
    }
}

void BoostManager::ClearFlags() {
    aimBoost = false;
    extraSwitchBallsBoost = false;
    colorBoost = false;
    dartBoost = false;
}

void BoostManager::ClearArmed() {
    excuteBoostList.clear();
    throwHandlers.clear();
    boostCallBack = nullptr;
}

void BoostManager::Init() {
    ClearFlags();
    // A boost armed before this board was built went with the ball it was given to; left on
    // the list it would take a charge from the first throw here and block arming it again.
    ClearArmed();
}

void BoostManager::ResetBoosts() {
    ClearFlags();
    ClearArmed();
    for (BoostType boostType : kBoosts) SetCharges(boostType, 0);
}

void BoostManager::FristerBooster() {
    for (BoostType boostType : kBoosts) SetCharges(boostType, 1);
}

void BoostManager::addBoostLamb(BoostType boostType) {
    if (const int granted = ChargesGranted(boostType); granted > 0) SetCharges(boostType, granted);
}

bool BoostManager::checkCanBuyBoost(BoostType boostType) const {
    const std::optional<int> charges = ChargesOf(boostType);
    return charges && *charges < 1;
}

bool BoostManager::excuteBoost(BoostType boostType) {
    if (!checkExcuteBoostCanOrNot(boostType)) return false;
    if (auto shooter = ShootController::Instance()) shooter->executBoost(boostType);
    registerExcuteBoostTypeInOnThrew(boostType);
    // After the shooter: the catapult's effect shows from the next ball on, the longer line
    // at once.
    if (boostType == BoostType::AimBoost) aimBoost = true;
    return true;
}

bool BoostManager::checkExcuteBoostCanOrNot(BoostType boostType) {
    if (IsArmed(excuteBoostList, boostType)) return false;
    // Both change the current ball: only one of them at a time.
    if (boostType == BoostType::DartBoost && IsArmed(excuteBoostList, BoostType::ColorBallBoost))
        return false;
    if (boostType == BoostType::ColorBallBoost && IsArmed(excuteBoostList, BoostType::DartBoost))
        return false;
    excuteBoostList.push_back(boostType);
    return true;
}

void BoostManager::registerExcuteBoostTypeInOnThrew(BoostType /*boostType*/) {
    throwHandlers.push_back(GameController::OnThrew.Subscribe([this] { changeBoostStage(); }));
}

void BoostManager::changeBoostStage() {
    if (!excuteBoostList.empty()) {
        const BoostType spent = excuteBoostList.back();
        excuteBoostList.pop_back();
        if (spent == BoostType::ExtraSwitchBallsBoost) {
            extraSwitchBallsBoost = false;
            if (boostCallBack) {
                // Cleared first: the third slot ends once, whatever the callback does.
                std::function<void()> ends = std::move(boostCallBack);
                boostCallBack = nullptr;
                ends();
            }
        } else if (spent == BoostType::AimBoost) {
            aimBoost = false;
        }
        cutDowBoostLamb(spent);
    }
    // The handlers run oldest first, so the oldest is the one running now.
    if (!throwHandlers.empty()) throwHandlers.pop_front();
}

void BoostManager::cutDowBoostLamb(BoostType boostType) {
    DataManager& data = *DataManager::Instance();
    switch (boostType) {
        case BoostType::ColorBallBoost:
            data.cutdownColorLamb();
            break;
        case BoostType::AimBoost:
            data.cutdownAnimLamb();
            break;
        case BoostType::ExtraSwitchBallsBoost:
            data.cutdownExtraLamb();
            break;
        case BoostType::DartBoost:
            data.cutdownDartLamb();
            break;
        default:
            break;
    }
}

bool BoostManager::OnClickBoost(BoostType boostType) {
    const GameState state = CurrentGameState();
    if (state != GameState::GamePlaying && state != GameState::GameStart) return false;
    if (CurrentBallPower() != Powerups::NONE) return false;
    if (!checkCanBuyBoost(boostType)) return excuteBoost(boostType);
    engine::Ref<BaseUI> panel =
        UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_BOOSTSHOP);
    auto* shop = dynamic_cast<UIPanelBoostShop*>(panel.get());
    if (!shop) {
        engine::Log::Error("BoostManager: no boost shop to sell " +
                           std::string(ToString(boostType)));
        return false;
    }
    shop->SetBoost(boostType, [boostType] {
        UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_BOOST,
                                               std::string(ToString(boostType)));
        BoostManager::Instance()->addBoostLamb(boostType);
    });
    return true;
}

}  // namespace game
