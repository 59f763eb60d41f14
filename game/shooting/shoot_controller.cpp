/*
 * Runs the queue of balls and acts on the one in the catapult. Init gathers and initialises the
 * launchers, and ReadyShoot starts the coroutine that refills the slots. Powers arrive through the
 * PowerGivenToCurrentBall subscription, held between OnEnable and OnDisable. The slots are looked
 * up afresh on each call, and a missing slot or ball makes the operation skip it.
 */
#include "game/shooting/shoot_controller.h"

#include "game/board/ball_base.h"
#include "game/board/color_manager.h"
#include "game/board/game_controller.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/game_helper.h"
#include "game/levels/map_manager.h"
#include "game/shooting/boost_manager.h"
#include "game/shooting/catapult_shoot.h"
#include "game/shooting/first_shoot.h"
#include "game/shooting/power_manager.h"
#include "game/shooting/second_shoot.h"

namespace game {

namespace {

constexpr float kSwapSeconds = 0.3f;
constexpr const char* kReadyShoot = "readyShoot";

}  // namespace

void ShootController::OnEnable() {
    power = PowerGivenToCurrentBall.Subscribe([this](Powerups powerup) { SetPower(powerup); });
}

void ShootController::OnDisable() {
    // The subscribed lambda captures this, so the subscription must end here; while disabled, the
    // controller passes no power on.
    power.Reset();
}

catapultShoot* ShootController::catapult() const {
    return engine::FindObjectOfType<catapultShoot>();
}

secondShoot* ShootController::second() const {
    return engine::FindObjectOfType<secondShoot>();
}

firstShoot* ShootController::first() const {
    return engine::FindObjectOfType<firstShoot>();
}

void ShootController::Init() {
    shoots.clear();
    for (baseShoot* shoot : engine::FindObjectsOfType<baseShoot>()) shoots.emplace_back(shoot);
    for (const auto& shoot : shoots)
        if (shoot) shoot->Init();
}

void ShootController::ReadyShoot() {
    StartCoroutine(readyShoot(), kReadyShoot);
}

engine::Coroutine ShootController::readyShoot() {
    if (MapManager::Instance()->LimitAmount() <= 0) co_await engine::Wait::NextFrame();
    // Lets the shot's last physics step settle before the slots move.
    co_await engine::Wait::FixedUpdate();
    // The order matters: the second slot takes the ball out of the first slot and empties it, so
    // the first slot can only be refilled after that.
    if (catapultShoot* slot = catapult()) slot->readyShoot();
    if (secondShoot* slot = second()) slot->readyShoot();
    if (firstShoot* slot = first()) slot->readyShoot();
    StopCoroutine(kReadyShoot);
}

void ShootController::ChangeBoost() {
    catapultShoot* catapultSlot = catapult();
    secondShoot* secondSlot = second();
    if (!catapultSlot || !secondSlot) return;
    BallBase* current = catapultSlot->Busy();
    BallBase* next = secondSlot->Busy();
    // A ball that carries a power stays in the catapult, so the swap is refused.
    if (!current || !next || current->power() != Powerups::NONE) return;
    if (auto sound = SoundManager::Instance()) sound->PlayOtherSound(PrefabPath::AUDIO_CLIP_SHOOT);
    // The drawing orders change places along with the balls, so each slot keeps its own. The old
    // value is saved because the next line overwrites it.
    const int currentOrder = BallSortingOrder(*current);
    SetBallSortingOrder(*current, BallSortingOrder(*next));
    SetBallSortingOrder(*next, currentOrder);
    // Only the ball entering the catapult gets a message on arrival; the other just moves.
    engine::Tween::MoveTo(next->gameObject(), catapultSlot->transform().position(), kSwapSeconds,
                          engine::Ease::Linear)
        .OnCompleteMessage("newBallScriptes");
    engine::Tween::MoveTo(current->gameObject(), secondSlot->transform().position(), kSwapSeconds,
                          engine::Ease::Linear);
    // The slots change hands at once, while the balls are still moving for 0.3 s, so a call made
    // meanwhile already sees the new current ball.
    secondSlot->setBusy(current);
    catapultSlot->setBusy(next);
}

void ShootController::SetPower(Powerups powerup) {
    // With no ball in the catapult the power is dropped, not kept for the next one;
    // PowerItem::OnClick checks for a ball before it spends the meter.
    if (catapultShoot* slot = catapult())
        if (BallBase* ball = slot->Busy()) ball->setPowerUp(powerup);
}

void ShootController::SetColorsForNewBall() {
    catapultShoot* slot = catapult();
    BallBase* ball = slot ? slot->Busy() : nullptr;
    const auto colors = GameHelper::GetColorsInGame();
    if (!ball || colors.empty()) return;
    // A ball whose colour is still in play is left alone; one without an item kind goes straight
    // to the recolouring.
    if (const ItemKind* kind = ball->itemKind()) {
        for (const auto& entry : colors)
            if (entry.second == kind->color) return;
    }
    // With three colours the key is 0, 1 or 2, so the table has to be keyed from 0 without gaps.
    const int key = engine::Random::Range(0, static_cast<int>(colors.size()));
    if (auto* recolour = ball->GetComponent<ColorManager>()) recolour->SetColor(colors.at(key));
}

void ShootController::executBoost(BoostType boostType) {
    switch (boostType) {
        case BoostType::ColorBallBoost:
        case BoostType::AimBoost:
        case BoostType::DartBoost:
            if (catapultShoot* slot = catapult()) slot->executBooster(boostType);
            break;
        case BoostType::ExtraSwitchBallsBoost: {
            engine::Ref<firstShoot> third = first();
            // The callback runs later, so it holds its own reference and tests it again then. It
            // is set before the boosters start, so the way to end the boost is already in place.
            BoostManager::Instance()->boostCallBack = [third] {
                if (third) third->isextraBooster = false;
            };
            if (third) third->executBooster(boostType);
            if (secondShoot* slot = second()) slot->executBooster(boostType);
            break;
        }
        default:
            break;
    }
}

}  // namespace game
