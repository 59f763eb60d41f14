/*
 * Runs a level from the player's side: it sets up the board, turns touches into aiming and shots,
 * watches for a win or for the moves running out, and slides the board into place. Everything
 * hangs on the shared game state. A shot is accepted only in `GamePlaying` and at once puts
 * `BlockedGame` in its place, while the first board movement leads from `WaitForPopup` to the play
 * banner. Each fired ball carries a hold that keeps the turn open during its flight. Waits and
 * slides run as coroutines, so they check the state or the board object again after each pause.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "game/board/ball_base.h"
#include "game/board/flight.h"
#include "game/board/game_controller.h"
#include "game/flow/data_manager.h"
#include "game/flow/game_event.h"
#include "game/flow/game_manager.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/map_manager.h"
#include "game/shooting/boost_manager.h"
#include "game/shooting/draw_manager.h"
#include "game/shooting/power_manager.h"
#include "game/shooting/rounded_level.h"
#include "game/shooting/shoot_controller.h"

namespace game {

namespace {

constexpr float kSlotMove = 0.3f;
constexpr float kSlotMoveAtOnce = 0.00001f;
constexpr double kBannerDelay = 0.5;

// Board movement: the lowest ball ends at kRestHeight; balls below kAddRowBelow ask for a new
// row; the board comes down only while the top border stands above kBorderHigh, and never takes
// it below kBorderLow.
constexpr double kMoveDelay = 0.1;
constexpr float kRestHeight = 0.2f;
constexpr float kAddRowBelow = -0.3f;
// Balls above this height count towards the lowest ball while the border is still high, even those
// below `kAddRowBelow`.
constexpr float kLowestCounted = -1.3f;
constexpr float kBorderHigh = 5;
constexpr float kBorderLow = 5.2f;
// Start value of the slide's growing divisor s = 0.5 + t / 1.5. Progress t / s is 0.6 after 0.5 s
// and reaches 1 after about 1.5 s, so the board starts fast and slows down.
constexpr float kMoveStart = 0.5f;
// Must stay above 1: progress can only approach this value, and the slide ends when progress
// reaches 1.
constexpr float kMoveStretch = 1.5f;

// Targets that keep the top border in play; for the others `Start` switches it off and adds
// `RoundedLevel` to the board.
bool HasTopBorder(TargetType type) {
    return type == TargetType::TOP || type == TargetType::ANIMAL || type == TargetType::FISH;
}

// The first touch (the mouse is touch 0) in world coordinates.
engine::Vector2 ToWorld(engine::Vector2 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return screen;
    const engine::Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {p.x, p.y};
}

// Where the pointer is now: the first finger, else the mouse.
engine::Vector2 PointerScreen() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}

void HideAimLine() {
    DrawManager& line = *DrawManager::Instance();
    line.HideLine();
    line.setMove(false);
}

// Shows the aim line towards a finger inside the band, hides it outside.
void AimTowards(engine::Vector2 world, bool inBand) {
    if (inBand)
        DrawManager::Instance()->DrawLine(world);
    else
        HideAimLine();
}

engine::Coroutine PlayBannerAfter(double seconds) {
    co_await engine::Wait::Seconds(seconds);
    // The state may have moved on during the wait, in which case the banner must not be forced in.
    if (CurrentGameState() == GameState::WaitForPopup) SetGameState(GameState::GamePlayBanner);
}

}  // namespace

engine::GameObject* GameController::topBorder() {
    if (!TopBorder) TopBorder = engine::FindByName("TopBorder");
    return TopBorder.get();
}

BallBase* GameController::shootball() const {
    return shootball_.get();
}

void GameController::setShootball(BallBase* ball) {
    shootball_ = ball;
}

const std::array<engine::Vector2, 3>& GameController::shootDir() const {
    return DrawManager::Instance()->shootDir();
}

void GameController::Start() {
    creatorBall& grid = *creatorball_;
    if (!grid.loadMapData()) {
        // The level is missing or refused (logged by the reader): nothing to build or play.
        engine::Log::Info("GameController: level " +
                          std::to_string(DataManager::Instance()->currentLevel()) +
                          " has no board to build; back to the map");
        if (auto manager = GameManager::Instance()) manager->ChangeScene(PrefabPath::SCENE_MAP);
        return;
    }
    grid.createSquare();
    grid.creatorBallForMap(MapManager::Instance()->map());
    grid.connectNearBallsGlobal();
    if (!HasTopBorder(MapManager::Instance()->targetType())) {
        if (engine::GameObject* border = topBorder()) {
            // Without a parent the border no longer moves with anything. `topBorder()` has stored
            // it by now, so `moveUpOrDown` can still read its height after it is switched off.
            border->transform().SetParent(nullptr, true);
            border->SetActive(false);
        }
        // The cluster turns about the board's root.
        if (engine::GameObject* top = engine::FindByName("Top")) top->AddComponent<RoundedLevel>();
    }
    // Can be started before the state is set: the coroutine waits 0.1 s first, so its callback
    // already finds `WaitForPopup`.
    MoveUpDownForBall();
    SetGameState(GameState::WaitForPopup);
    if (auto shooter = ShootController::Instance()) shooter->Init();
    BoostManager::Instance()->Init();
}

void GameController::Update() {
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        // A finger that went down over the interface never sets `touchstart`, so its later phases
        // are ignored until a new touch begins.
        if (touch.phase == engine::TouchPhase::Began || touchstart) {
            // Over the interface the frame's work ends here, end-of-level check included.
            if (engine::EventSystem::IsPointerOverGameObject()) return;
            const engine::Vector2 world = ToWorld(touch.position);
            const bool inBand = lowerLineAngle <= world.y && world.y <= topLineAngle;
            switch (touch.phase) {
                case engine::TouchPhase::Began:
                case engine::TouchPhase::Moved:
                    AimTowards(world, inBand);
                    // Set outside the band as well, so a drag that starts there can still move in
                    // and aim.
                    touchstart = true;
                    break;
                case engine::TouchPhase::Ended:
                    // Fires before the line is hidden, because `shoot` takes its direction from
                    // the aim line.
                    if (CurrentGameState() == GameState::GamePlaying) shootBall(true);
                    HideAimLine();
                    touchstart = false;
                    break;
                // The system took the finger away (a call, a focus loss): nobody let go to fire.
                case engine::TouchPhase::Canceled:
                    HideAimLine();
                    touchstart = false;
                    break;
                case engine::TouchPhase::Stationary:
                    if (!inBand) HideAimLine();
                    break;
            }
        }
    }
    checkGameWinOrFailed();
}

void GameController::shootBall(bool loseMove) {
    const float y = ToWorld(PointerScreen()).y;
    BallBase* ball = shootball();
    // The band's edges are excluded here, although `Update` still shows the aim line on them.
    if (!(lowerLineAngle < y && y < topLineAngle) || CurrentGameState() != GameState::GamePlaying ||
        !ball)
        return;
    // Blocks a second shot until play is given back.
    SetGameState(GameState::BlockedGame);
    ++shotNumber_;
    MapManager& level = *MapManager::Instance();
    // One move per shot, even when three balls fly; the count stops at 0.
    if (loseMove) level.setLimitAmount(std::max(0.0f, level.LimitAmount() - 1));
    // Held as a reference so that the checks below notice if the ball goes away once it is fired.
    engine::Ref<BallBase> current = ball;
    shoot(0, ball->gameObject());
    if (PowerManager::Instance()->powerups == Powerups::TRIPLE && current) {
        for (int n = 1; n <= 2; ++n) {
            if (!current) break;
            BallBase* side =
                creatorball_->createrBall(current->transform().position(), current->itemKind(), 1,
                                          current->transform().parent(), true);
            if (!side) continue;
            shoot(n, side->gameObject());
            side->setPowerUp(current->power());
        }
    }
    OnThrew.Invoke();
    if (auto sound = SoundManager::Instance()) sound->PlayPlayerSound(PrefabPath::AUDIO_CLIP_SHOOT);
}

void GameController::shoot(int number, engine::GameObject& ball) {
    auto* component = ball.GetComponent<BallBase>();
    if (auto* body = ball.GetComponent<engine::Rigidbody2D>()) {
        // Numbers outside 0 to 2 use the nearest line, which keeps the index inside the array.
        const engine::Vector2 dir = shootDir()[static_cast<size_t>(std::clamp(number, 0, 2))];
        body->velocity = {dir.x * Flight::ShotSpeed, dir.y * Flight::ShotSpeed};
    }
    if (!component) return;
    component->number = number;
    // Stored in the ball, so the turn stays open for as long as the ball keeps the hold.
    component->flight = HoldTurn();
    component->shoot();
}

void GameController::checkGameWinOrFailed() {
    MapManager& level = *MapManager::Instance();
    const GameState state = CurrentGameState();
    const bool complete = level.checkLevelComplete();
    // A level with a target can be won while a ball is still flying; with `NONE` the win waits for
    // `GamePlaying`.
    if (level.targetType() != TargetType::NONE && complete &&
        (state == GameState::GamePlaying || state == GameState::BlockedGame)) {
        SetGameState(GameState::GameWinProccess);
        return;
    }
    // After the last shot the limit is already 0, but the state is `BlockedGame`, so that shot can
    // finish before `OutOfMoves` is considered. Completion is tested first and wins over an empty
    // limit.
    if (state != GameState::GamePlaying) return;
    if (complete)
        SetGameState(GameState::GameWinProccess);
    else if (level.LimitAmount() <= 0)
        SetGameState(GameState::OutOfMoves);
}

void GameController::MoveUpDownForBall() {
    auto toBanner = [] {
        // Later turns also pass through here; outside `WaitForPopup` the callback does nothing.
        if (CurrentGameState() == GameState::WaitForPopup) SetGameState(GameState::GamePlayBanner);
    };
    StartCoroutine(moveUpOrDown(true, toBanner), "moveUpOrDown");
}

engine::Coroutine GameController::moveUpOrDown(bool /*inGameCheck*/,
                                               std::function<void()> callblak) {
    co_await engine::Wait::Seconds(kMoveDelay);
    levelMoving = true;
    // Looked up at each use: the border may go while the board moves.
    auto borderY = [this] {
        engine::GameObject* border = topBorder();
        // A missing border reads as 0, which is below both border limits: only balls under -0.3
        // count then.
        return border ? border->transform().position().y : 0.0f;
    };
    std::optional<float> lowest;
    bool needRow = false;
    if (engine::Transform* parent = ballsParent()) {
        for (engine::Transform* child : parent->children()) {
            if (!child->gameObject().alive()) continue;
            const float y = child->position().y;
            // With the border at 6, a ball at -1 counts without asking for a row, while one at -2
            // counts and asks for one. With the border at 5, a ball at -0.1 is passed over, and if
            // no other ball counts the board stays put.
            const bool counted = y > kLowestCounted && borderY() > kBorderHigh;
            if (!counted && y < kAddRowBelow) needRow = true;
            if (counted || y < kAddRowBelow) lowest = std::min(lowest.value_or(y), y);
        }
    }
    engine::GameObject* top = engine::FindByName("Top");
    if (!lowest || !top) {
        levelMoving = false;
        if (callblak) callblak();
        co_return;
    }
    // One call per movement, however many balls hang too low.
    if (needRow) creatorball_->addSquare();
    engine::Ref<engine::GameObject> board = top;
    const engine::Vector3 start = top->transform().position();
    // Only the height changes: a lowest ball at -1 lifts the board by 1.2, one at 2 lowers it by
    // 1.8.
    const engine::Vector3 target = start + engine::Vector3{0, kRestHeight - *lowest, 0};
    const bool down = start.y > target.y;
    float s = kMoveStart;
    const float t0 = engine::Time::time();
    for (bool first = true;; first = false) {
        if (!board) break;
        // The first pass has progress 0 and leaves the board at its start; from the second on, a
        // downward slide ends as soon as the border is at 5.2 or lower.
        if (!first && down && borderY() <= kBorderLow) break;
        s += engine::Time::deltaTime() / kMoveStretch;
        const float f = (engine::Time::time() - t0) / s;
        // Capped at 1 so that a long frame cannot carry the board past its target.
        board->transform().setPosition(start + (target - start) * std::min(f, 1.0f));
        co_await engine::Wait::EndOfFrame();
        if (f >= 1) break;
    }
    levelMoving = false;
    if (callblak) callblak();
}

void GameController::ballStage() {
    StartCoroutine(PlayBannerAfter(kBannerDelay), "ballStage");
}

void GameController::bounceTo(engine::GameObject& ball, engine::Vector3 pos) {
    const GameState state = CurrentGameState();
    // In any other state the ball stays where it is.
    if (state == GameState::GamePlaying)
        engine::Tween::MoveTo(ball, pos, kSlotMove, engine::Ease::Linear);
    else if (state == GameState::GameWinProccess)
        engine::Tween::MoveTo(ball, pos, kSlotMoveAtOnce, engine::Ease::Linear);
}

void GameController::bounceToCatapult(engine::GameObject& ball, engine::Vector3 pos) {
    // Unlike `bounceTo`, this runs in every state. The message is found by its text, so renaming
    // the ball's method means changing this string too.
    engine::Tween::MoveTo(ball, pos, kSlotMove, engine::Ease::Linear)
        .OnCompleteMessage("newBallScriptes");
}

}  // namespace game
