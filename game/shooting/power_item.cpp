/*
 * Ties one power button to the shared meter in PowerManager. A refresh through UpDate copies the
 * meter into fillRect, and that fill, not the meter, is what OnClick tests. An accepted tap
 * empties the fill, starts the effect and passes color to applyPower, which resets the meter.
 * Whether the button is shown depends on the level's flags alone.
 */
#include "game/shooting/power_item.h"

#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/flow/game_event.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/map_manager.h"
#include "game/shooting/power_manager.h"

namespace game {
namespace {

// "sound/powerup" is followed by a number drawn from [1, 3).
constexpr int kPowerSoundFirst = 1;
constexpr int kPowerSoundEnd = 3;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

bool PowerItem::ShownOnLevel(Powerups powerup, const std::array<int32_t, 4>& flags) {
    // The power numbered 1 owns flag 0. A value of 0 gives index -1, which the range check refuses
    // before the array is read.
    const auto index = static_cast<int32_t>(powerup) - 1;
    return index >= 0 && index < static_cast<int32_t>(flags.size()) && flags[index] != 0;
}

void PowerItem::Awake() {
    if (fillRect) fillRect->fillAmount = 0;
    SetShown(light, false);
    SetShown(lightningEffect, false);
    button = GetComponent<engine::Button>();
    if (button) tap = button->onClick.AddListener([this] { OnClick(); });
    ShowForLevel();
}

void PowerItem::OnDestroy() {
    // The listener captures this, so it has to go before the component does.
    if (button) button->onClick.RemoveListener(tap);
}

void PowerItem::ShowForLevel() {
    gameObject().SetActive(ShownOnLevel(powerup, MapManager::Instance()->powerups()));
}

void PowerItem::UpDate() {
    BaseUI::UpDate();
    Fill();
}

void PowerItem::Fill() {
    const GameState state = CurrentGameState();
    // In other states the fill and glow stay as the last refresh left them.
    if (state != GameState::BlockedGame && state != GameState::GamePlaying) return;
    if (!fillRect) return;
    fillRect->fillAmount = PowerManager::Instance()->PowerNumber();
    if (fillRect->fillAmount < 1) {
        SetShown(light, false);
        return;
    }
    // OnClick compares the fill with exactly 1, so a full meter is pinned to that value here.
    fillRect->fillAmount = 1;
    // A button the level does not offer makes no sound of its own.
    if (gameObject().activeInHierarchy())
        if (engine::Ref<SoundManager> sound = SoundManager::Instance())
            sound->PlayUISound(PrefabPath::AUDIO_CLIP_POWERUPFILL);
    if (anim) anim->SetTrigger("Play");
    SetShown(light, true);
}

void PowerItem::OnClick() {
    engine::Ref<GameController> controller = GameController::Instance();
    BallBase* ball = controller ? controller->shootball() : nullptr;
    if (!ball || !fillRect || fillRect->fillAmount != 1) return;
    if (CurrentGameState() != GameState::GamePlaying) return;
    // A ball that already carries a power refuses the tap, and the full meter is kept for a later
    // ball.
    if (ball->power() != Powerups::NONE) return;
    SetShown(light, false);
    if (engine::Ref<SoundManager> sound = SoundManager::Instance())
        sound->PlayOtherSound(PrefabPath::AUDIO_CLIP_POWERUP, kPowerSoundFirst, kPowerSoundEnd);
    // Emptied before anything else happens, so a second tap fails the fill check above without
    // waiting for a refresh.
    fillRect->fillAmount = 0;
    SetShown(lightningEffect, true);
    StartCoroutine(FlyToTarget(), "FlyToTarget");
    PowerManager::Instance()->applyPower(color);
}

engine::Coroutine PowerItem::FlyToTarget() {
    co_await engine::Wait::Seconds(kFlySeconds);
    if (fillRect) fillRect->transform().setLocalPosition({0, 0, 0});
}

}  // namespace game
