#include "game/bot/auto_player.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>

#include "engine/physics/shape_geometry.h"
#include "game/board/ball_base.h"
#include "game/board/flight.h"
#include "game/board/game_controller.h"
#include "game/board/square_data.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/flow/load_scene_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/shooting/boost_manager.h"
#include "game/shooting/power_item.h"
#include "game/shooting/power_manager.h"
#include "game/shooting/second_shoot.h"
#include "game/shooting/shoot_controller.h"
#include "game/ui/loading_panel.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

namespace {

// After a tap on a dialog, frames left for it to answer before the bot looks again.
constexpr int kFramesAfterTap = 12;
// Frames a swap may take before the bot gives up waiting and plans again.
constexpr int kSwapFrames = 90;
// The finger goes down this far below where it lifts, then moves there.
constexpr float kPressBelow = 0.4f;
// A power is taken only for a shot that scores more than this above the plain one.
constexpr double kPowerGain = 1;
// A boost charge is spent only for a shot better by this much (about one target piece).
constexpr double kBoostGain = 500;
// The boosts the bot takes, with their buttons on the game screen; the longer aim line and the
// extra switch balls add nothing to a bot that sees every landing.
constexpr std::array<std::pair<BoostType, const char*>, 2> kBoostButtons{{
    {BoostType::ColorBallBoost, "bottom/btn_ColorBallBoost"},
    {BoostType::DartBoost, "bottom/btn_DartBoost"},
}};
// Frames the game scene may take to build its board; a level without one cannot be played.
constexpr int kBoardlessFrames = 120;
// Frames the board must have stood still before the bot aims at it.
constexpr int kRestFrames = 2;

// The dialogs that wait for a tap between the bot and play, with the button it taps: close the
// hint and the boost shop (the bot buys nothing), give up a lost level (no gems or adverts
// spent), close a reward, decline a warning.
constexpr std::array<std::pair<const char*, const char*>, 5> kDialogs{{
    {PrefabPath::UIPANEL_TUTORIAL, "btn_close"},
    {PrefabPath::UIPANEL_BOOSTSHOP, "btn_close"},
    {PrefabPath::UIPANEL_FAILED_BANNER, "btn_close"},
    {PrefabPath::UIPANEL_REWARD, "btn_close"},
    {PrefabPath::UIPANEL_WARNING, "btn_no"},
}};

bool Covered() {
    auto loader = LoadSceneManager::Instance();
    return loader && loader->baseUI && loader->baseUI->gameObject().activeInHierarchy();
}

bool Arrived(const BallBase* ball) {
    return ball && engine::Tween::CountOn(ball->gameObject()) == 0 && ball->shootball();
}

BallBase* NextBall() {
    auto shooter = ShootController::Instance();
    secondShoot* second = shooter ? shooter->second() : nullptr;
    BallBase* ball = second ? second->Busy() : nullptr;
    return Arrived(ball) ? ball : nullptr;
}

float FlightRadius(const BallBase& ball) {
    const auto* circle = ball.GetComponent<engine::CircleCollider2D>();
    if (!circle) return Flight::BallRadius;
    const engine::Pose2D pose = engine::PoseOf(ball.transform());
    return engine::ShapeOf(*circle, pose.scale).radius;
}

engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

AutoPlayer::AutoPlayer() {
    threw_ = GameController::OnThrew.Subscribe([this] { ++shots_; });
}

engine::Vector2 AutoPlayer::ScreenOf(engine::Vector2 world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return world;
    return Flat(camera->WorldToScreenPoint({world.x, world.y, 0}));
}

engine::Vector2 AutoPlayer::WorldOf(engine::Vector2 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return screen;
    return Flat(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
}

ShotPlanner::Reach AutoPlayer::FingerReach() {
    ShotPlanner::Reach reach;
    if (auto controller = GameController::Instance()) {
        reach.lowest = controller->lowerLineAngle;
        reach.highest = controller->topLineAngle;
    }
    const float h = static_cast<float>(engine::Screen::height()) / 2;
    reach.left = WorldOf({0, h}).x;
    reach.right = WorldOf({static_cast<float>(engine::Screen::width()), h}).x;
    return reach;
}

BallBase* AutoPlayer::Loaded() {
    auto controller = GameController::Instance();
    BallBase* ball = controller ? controller->shootball() : nullptr;
    return Arrived(ball) ? ball : nullptr;
}

bool AutoPlayer::ReadyToShoot() const {
    auto controller = GameController::Instance();
    return CurrentGameState() == GameState::GamePlaying && controller && !controller->levelMoving &&
           Loaded() && !Covered() && restFrames_ >= kRestFrames;
}

void AutoPlayer::WatchBoard() {
    engine::GameObject* top = engine::FindByName("Top");
    if (!top) {
        restFrames_ = kRestFrames;
        return;
    }
    const std::pair<engine::Vector3, float> pose{top->transform().position(),
                                                 top->transform().eulerZ()};
    restFrames_ = boardPose_ && *boardPose_ == pose ? restFrames_ + 1 : 0;
    boardPose_ = pose;
}

void AutoPlayer::Tap(engine::GameObject& element) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Rect r = rect->screenRect();
    // Screen rectangles count y from the top, input from the bottom.
    const engine::Vector2 at{r.x + r.width / 2,
                             static_cast<float>(engine::Screen::height()) - (r.y + r.height / 2)};
    presses_.push_back({at, true});
    presses_.push_back({at, false});
    tapWait_ = kFramesAfterTap;
}

bool AutoPlayer::Dismiss() {
    UIPanelManager& panels = *UIPanelManager::Instance();
    for (const auto& [path, button] : kDialogs) {
        engine::Ref<BaseUI> panel = panels.GetBaseUI(path);
        if (!panel || !panel->gameObject().activeInHierarchy()) continue;
        engine::Transform* at = panel->transform().Find(button);
        if (!at || !at->gameObject().activeInHierarchy()) continue;
        Tap(at->gameObject());
        return true;
    }
    return false;
}

std::optional<ShotPlanner::Shot> AutoPlayer::Plan() const {
    auto controller = GameController::Instance();
    BallBase* ball = Loaded();
    if (!controller || !ball) return std::nullopt;
    const BotBoard board = BotBoard::Read();
    const ShotPredictor predictor(board, FlightRadius(*ball), engine::Time::fixedDeltaTime());
    const ShotPlanner::Reach reach = FingerReach();
    // The finger goes down a little below where it lifts: both must reach the board.
    auto free = [](engine::Vector2 finger) {
        return !engine::EventSystem::RaycastAt(ScreenOf(finger)) &&
               !engine::EventSystem::RaycastAt(ScreenOf({finger.x, finger.y - kPressBelow}));
    };
    const ShotPlanner planner(
        board, predictor, reach, [](engine::Vector2 w) { return WorldOf(ScreenOf(w)); }, free);
    const engine::Vector2 from = Flat(ball->transform().position());
    std::optional<ShotPlanner::Ball> next;
    // A ball with a power is fired as it is; the swap would leave the power behind.
    if (BallBase* other = NextBall(); other && ball->power() == Powerups::NONE)
        next = ShotPlanner::Ball{other->itemKind(), Powerups::NONE};
    ShotPlanner::Ball current{ball->itemKind(), ball->power()};
    if (ball->ballData) {
        current.rainbow = ball->ballData->colorBoost;
        current.dart = ball->ballData->dartBoost;
    }
    // A ball with a boost is fired as it is too.
    if (current.rainbow || current.dart) next.reset();
    return planner.Choose(from, current, next);
}

bool AutoPlayer::TakePower(const ShotPlanner::Shot& plain) {
    BallBase* ball = Loaded();
    if (!ball || ball->power() != Powerups::NONE || PowerManager::Instance()->PowerNumber() < 1)
        return false;
    PowerItem* best = nullptr;
    double bestScore = plain.score + kPowerGain;
    for (PowerItem* item : engine::FindObjectsOfType<PowerItem>()) {
        if (!item->gameObject().activeInHierarchy() || !item->fillRect ||
            item->fillRect->fillAmount < 1)
            continue;
        // Judged as if the ball carried it already.
        const Powerups saved = ball->power();
        ball->setPower(item->powerup);
        const auto shot = Plan();
        ball->setPower(saved);
        if (shot && shot->score > bestScore) {
            best = item;
            bestScore = shot->score;
        }
    }
    if (!best) return false;
    Tap(best->gameObject());
    return true;
}

bool AutoPlayer::TakeBoost(const ShotPlanner::Shot& plain) {
    BallBase* ball = Loaded();
    if (!ball || !ball->ballData || plain.outcome.progress > 0 || ball->power() != Powerups::NONE ||
        ball->ballData->colorBoost || ball->ballData->dartBoost)
        return false;
    engine::Ref<BaseUI> hud = UIPanelManager::Instance()->GetBaseUI(PrefabPath::UIPANEL_GAME);
    if (!hud || !hud->gameObject().activeInHierarchy()) return false;
    const BoostManager& boosts = *BoostManager::Instance();
    for (const auto& [boost, button] : kBoostButtons) {
        if (boosts.checkCanBuyBoost(boost)) continue;
        engine::Transform* at = hud->transform().Find(button);
        if (!at || !at->gameObject().activeInHierarchy()) continue;
        // Judged as if the ball carried it already.
        bool& flag = boost == BoostType::ColorBallBoost ? ball->ballData->colorBoost
                                                        : ball->ballData->dartBoost;
        flag = true;
        const auto shot = Plan();
        flag = false;
        if (shot && shot->outcome.progress > 0 && shot->score >= plain.score + kBoostGain) {
            Tap(at->gameObject());
            return true;
        }
    }
    return false;
}

void AutoPlayer::Fire(const ShotPlanner::Shot& shot) {
    fired_ = Loaded();
    predicted_ = {shot.landing.row, shot.landing.col};
    Fire(shot.finger);
}

void AutoPlayer::CheckLanding() {
    if (!fired_ || fired_->shootball()) return;
    if (SquareData* cell = fired_->squareData()) {
        ++landingsSeen_;
        const std::pair<int32_t, int32_t> at{cell->row, cell->col};
        if (at == predicted_)
            ++landingsPredicted_;
        else
            engine::Log::Info(
                fmt::format("AutoPlayer: shot {} landed on ({}, {}), predicted ({}, {})", shots_,
                            at.first, at.second, predicted_.first, predicted_.second));
        fired_ = nullptr;
    }
}

void AutoPlayer::Fire(engine::Vector2 finger) {
    const engine::Vector2 lift = ScreenOf(finger);
    const engine::Vector2 press = ScreenOf({finger.x, finger.y - kPressBelow});
    presses_.push_back({press, true});
    presses_.push_back({lift, true});
    presses_.push_back({lift, false});
}

void AutoPlayer::Finish(LevelResult::Outcome outcome) {
    LevelResult r;
    const DataManager& data = *DataManager::Instance();
    r.level = data.currentLevel();
    r.outcome = outcome;
    r.shots = shots_;
    r.score = outcome == LevelResult::Outcome::Broken ? 0 : data.Score();
    r.stars = outcome == LevelResult::Outcome::Won ? data.levelStars : 0;
    result_ = r;
    threw_.Reset();
}

void AutoPlayer::Tick() {
    if (result_) return;
    CheckLanding();
    WatchBoard();
    if (!presses_.empty()) {
        const Press p = presses_.front();
        presses_.pop_front();
        engine::Input::InjectMouse(p.screen, p.down);
        return;
    }
    const std::string& scene = engine::SceneManager::activeSceneName();
    // A level that cannot be built sends the game back to the map.
    if (scene == PrefabPath::SCENE_MAP) {
        Finish(LevelResult::Outcome::Broken);
        return;
    }
    if (scene != PrefabPath::SCENE_GAME) return;
    // A level whose file is missing or refused builds no board; the game then leaves for the
    // map, unless nothing in the scene can take it there.
    auto controller = GameController::Instance();
    const bool board =
        controller && controller->creatorball() && !controller->creatorball()->squarelist().empty();
    boardless_ = board ? 0 : boardless_ + 1;
    if (boardless_ > kBoardlessFrames) {
        Finish(LevelResult::Outcome::Broken);
        return;
    }
    const GameState state = CurrentGameState();
    if (state == GameState::GameWinMenu) {
        Finish(LevelResult::Outcome::Won);
        return;
    }
    if (state == GameState::GameOver) {
        Finish(LevelResult::Outcome::Lost);
        return;
    }
    if (tapWait_ > 0) {
        --tapWait_;
        return;
    }
    if (Dismiss()) return;
    if (!ReadyToShoot()) return;
    if (afterSwap_) {
        // The shot chosen before the swap goes once the swapped ball is in the catapult.
        if (swapTo_ && Loaded() == swapTo_.get()) {
            Fire(*afterSwap_);
            afterSwap_.reset();
            return;
        }
        if (++swapWait_ < kSwapFrames) return;
        afterSwap_.reset();
    }
    const auto shot = Plan();
    if (!shot) {
        // Nothing lands anywhere: straight up all the same, so that the level goes on.
        Fire({Flat(Loaded()->transform().position()).x, 0});
        return;
    }
    if (TakePower(*shot) || TakeBoost(*shot)) return;
    if (shot->swap) {
        engine::GameObject* arrow = engine::FindByName("btn_arrow");
        if (arrow && arrow->activeInHierarchy()) {
            swapTo_ = NextBall();
            afterSwap_ = shot;
            swapWait_ = 0;
            Tap(*arrow);
            return;
        }
    }
    Fire(*shot);
}

}  // namespace game
