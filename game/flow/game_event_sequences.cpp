// The timed sequences of the game state: the win, the loss, the tutorial and the resume, and
// the congratulation after the last level.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/settings/settings.h"
#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/flow/player_data.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/level_count.h"
#include "game/levels/map_manager.h"
#include "game/shooting/catapult_shoot.h"
#include "game/shooting/second_shoot.h"
#include "game/shooting/shoot_controller.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

namespace {

// The win: the caption alone, then the falling board, before the bonus balls fly.
constexpr double kWinCaptionSeconds = 1;
constexpr double kBoardFallSeconds = 1;
// Between a bonus ball and the refill of its slot, so that the balls leave one by one.
constexpr double kBonusBallSeconds = 0.1;
// The last bonus ball's flight before the banner.
constexpr double kAfterBonusSeconds = 1;
// The win banner's time on screen before the win panel.
constexpr double kWinBannerSeconds = 2.5;
// The "Out of Moves" caption before the offer to continue.
constexpr double kLoseCaptionSeconds = 1.5;
constexpr double kBeforeLoseAdvertSeconds = 0.1;
// Into the play banner before the tutorial covers it.
constexpr double kTutorialDelaySeconds = 0.5;
// After a dialog that continues the level, before play resumes.
constexpr double kResumeSeconds = 1;

constexpr int kTutorialLevel = 1;
constexpr const char* kLevelCompleteTip = "levelComplete";
constexpr const char* kOutOfMovesTip = "outofMoves";

engine::Settings& Store() {
    return engine::Engine::current().settings();
}

void PlayPlayerSound(const char* clip) {
    if (auto sound = SoundManager::Instance()) sound->PlayPlayerSound(clip);
}

// Hides the caption when it was ever shown: one missing template is logged once, not twice.
void HideTips() {
    UIPanelManager& panels = *UIPanelManager::Instance();
    if (panels.GetBaseUI(PrefabPath::UIPANEL_TIPS)) panels.HideUIPanel(PrefabPath::UIPANEL_TIPS);
}

// Stars a score earns against the level's three thresholds, each reached in turn.
int StarsFor(int score) {
    const MapManager& level = *MapManager::Instance();
    int stars = 0;
    for (int32_t threshold :
         {level.star_1_number(), level.star_2_number(), level.star_3_number()}) {
        if (score < threshold) break;
        ++stars;
    }
    return stars;
}

// Throws a launcher ball off the top of the board as a bonus; it scores when it goes.
void LaunchBonus(BallBase& ball) {
    if (auto controller = GameController::Instance())
        if (engine::Transform* parent = controller->ballsParent())
            ball.transform().SetParent(parent, true);
    ball.gameObject().setTag("Ball");
    ball.pushUp();
}

// The catapult keeps its ball after a shot: a fired ball, landed or still flying, is play
// and no bonus. A ball waiting in a launcher stands still.
bool WaitsInLauncher(BallBase& ball) {
    auto* body = ball.GetComponent<engine::Rigidbody2D>();
    return ball.shootball() && (!body || body->velocity.sqrMagnitude() == 0);
}

bool Launched(const std::vector<engine::Ref<BallBase>>& launched, const BallBase* ball) {
    return std::any_of(launched.begin(), launched.end(),
                       [ball](const engine::Ref<BallBase>& seen) { return seen.get() == ball; });
}

}  // namespace

engine::Coroutine GameEvent::WinAction() {
    winStarted = true;
    UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_TIPS, kLevelCompleteTip);
    PlayPlayerSound(PrefabPath::AUDIO_CLIP_GAMEWIN);
    co_await engine::Wait::Seconds(kWinCaptionSeconds);

    if (auto controller = GameController::Instance()) controller->fallAllBall();
    co_await engine::Wait::Seconds(kBoardFallSeconds);

    // Every ball left in the launcher flies off once: a launched ball leaves its slot. Each
    // next ball costs a move and the slot refills while moves remain; a slot that stays empty
    // with moves left ends the launch after a few passes instead of holding the win for ever.
    std::vector<engine::Ref<BallBase>> launched;
    MapManager& level = *MapManager::Instance();
    int idlePasses = 0;
    while (true) {
        engine::Ref<ShootController> shooter = ShootController::Instance();
        catapultShoot* catapult = shooter ? shooter->catapult() : nullptr;
        if (BallBase* ball = catapult ? catapult->Busy() : nullptr;
            ball && !Launched(launched, ball) && WaitsInLauncher(*ball)) {
            catapult->setBusy(nullptr);
            launched.emplace_back(ball);
            LaunchBonus(*ball);
        }
        secondShoot* second = shooter ? shooter->second() : nullptr;
        BallBase* next = second ? second->Busy() : nullptr;
        if (next && !Launched(launched, next)) {
            second->setBusy(nullptr);
            launched.emplace_back(next);
            LaunchBonus(*next);
            level.setLimitAmount(std::max(0.0f, level.LimitAmount() - 1));
            idlePasses = 0;
            co_await engine::Wait::Seconds(kBonusBallSeconds);
            // The slot may have gone with its scene meanwhile.
            shooter = ShootController::Instance();
            if (secondShoot* slot = shooter ? shooter->second() : nullptr) slot->readyShoot();
        } else if (level.LimitAmount() > 0) {
            ++idlePasses;
            if (second) second->readyShoot();
        }
        co_await engine::Wait::EndOfFrame();
        if (level.LimitAmount() <= 0) break;
        if (idlePasses >= kIdleBonusPasses) {
            engine::Log::Info("WinAction: the launcher gives no bonus ball with " +
                              std::to_string(level.LimitAmount()) + " moves left; going on");
            break;
        }
    }
    co_await engine::Wait::Seconds(kAfterBonusSeconds);

    setGameStatus(GameState::GameWinBanner);
    PlayPlayerSound(PrefabPath::AUDIO_CLIP_APLAUDS);
    StoreProgress();
    HideTips();
    co_await engine::Wait::Seconds(kWinBannerSeconds);

    setGameStatus(GameState::GameWinMenu);
    showAds();
}

void GameEvent::StoreProgress() {
    DataManager& data = *DataManager::Instance();
    const int level = data.currentLevel();
    data.levelStars = std::max(data.levelStars, StarsFor(data.Score()));
    Store().SetInt(PlayerData::kWonKey, 1);
    if (data.getLevelStars(level) < data.levelStars) data.setLevelStars(level, data.levelStars);
    if (data.getLevelScore(level) < data.Score()) data.setLevelScore(level, data.Score());
    // The next level opens by the stars stored; it becomes current when the player leaves this
    // one, so the win dialog still names the level won.
}

engine::Coroutine GameEvent::LoseAction() {
    PlayPlayerSound(PrefabPath::AUDIO_CLIP_OUTOFMOVE);
    UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_TIPS, kOutOfMovesTip);
    co_await engine::Wait::Seconds(kLoseCaptionSeconds);

    HideTips();
    // Moves bought meanwhile play on without the offer.
    if (MapManager::Instance()->LimitAmount() <= 0) setGameStatus(GameState::GameFailedBanner);
    co_await engine::Wait::Seconds(kBeforeLoseAdvertSeconds);

    showAds();
}

engine::Coroutine GameEvent::ShowTutorial() {
    co_await engine::Wait::Seconds(kTutorialDelaySeconds);
    // The tutorial is a help, not a step of play: without its panel the level just goes on.
    if (engine::Resources::FindFile(typeid(engine::Template), PrefabPath::UIPANEL_TUTORIAL)
            .empty()) {
        engine::Log::Info(std::string("ShowTutorial: no tutorial panel at ") +
                          PrefabPath::UIPANEL_TUTORIAL + "; play goes on without it");
        co_return;
    }
    UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_TUTORIAL);
}

engine::Coroutine GameEvent::WaitAfterClose() {
    co_await engine::Wait::Seconds(kResumeSeconds);
    setGameStatus(GameState::GamePlaying);
}

void GameEvent::EnterLevel() {
    if (Store().GetInt(PlayerData::kWonKey, 0) != 1) return;
    Store().SetInt(PlayerData::kWonKey, 0);
    const int level = Store().GetInt(PlayerData::kOpenLevelKey, 0);
    const int32_t levels = LevelCount();
    // The win of the level before the last also leaves the last level current: only a won
    // last level (it has a best score) ends the game.
    if (levels > 0 && level >= levels && DataManager::Instance()->getLevelScore(levels) > 0)
        UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_CONGRATULATION);
}

void GameEvent::EnterGamePlayBanner() {
    if (DataManager::Instance()->currentLevel() == kTutorialLevel)
        StartCoroutine(ShowTutorial(), "ShowTutorial");
}

}  // namespace game
