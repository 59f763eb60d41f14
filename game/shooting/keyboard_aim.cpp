#include "game/shooting/keyboard_aim.h"

#include <algorithm>
#include <cmath>

#include "game/board/game_controller.h"
#include "game/flow/game_event.h"
#include "game/shooting/draw_manager.h"
#include "game/ui/dialog_keys.h"

namespace game {

namespace {

using engine::Input;
using engine::KeyCode;

// The corners of the reach lie this far inside the screen's sides and above the band's lower
// edge, where a finger could still touch: a shot needs the tap strictly inside the band.
constexpr float kInset = 0.05f;
// The widest aim when the catapult stands inside the band.
constexpr float kSideways = 89;

engine::Vector2 ToWorld(engine::Vector2 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return screen;
    const engine::Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {p.x, p.y};
}

engine::Vector2 ToScreen(engine::Vector2 world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return world;
    const engine::Vector3 p = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
}

// The screen's left and right sides in world x.
engine::Vector2 ScreenSides() {
    const float height = static_cast<float>(engine::Screen::height());
    return {ToWorld({0, height / 2}).x,
            ToWorld({static_cast<float>(engine::Screen::width()), height / 2}).x};
}

engine::Vector2 LineStart() {
    return DrawManager::Instance()->startPoint;
}

engine::Vector2 Direction(float degrees) {
    const float r = degrees * engine::Deg2Rad;
    return {std::sin(r), std::cos(r)};
}

// A touch taken away by the system ends as Canceled: no release of the player's.
bool FirstTouchCanceled() {
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == engine::TouchPhase::Canceled;
}

}  // namespace

engine::Vector2 KeyboardAim::AimRange(const GameController& controller) {
    const engine::Vector2 from = LineStart();
    const engine::Vector2 sides = ScreenSides();
    const float up = controller.lowerLineAngle + kInset - from.y;
    if (up <= 0) return {-kSideways, kSideways};
    return {std::atan2(sides.x + kInset - from.x, up) * engine::Rad2Deg,
            std::atan2(sides.y - kInset - from.x, up) * engine::Rad2Deg};
}

engine::Vector2 KeyboardAim::AimPoint(const GameController& controller, float angle) {
    const engine::Vector2 from = LineStart();
    const engine::Vector2 dir = Direction(angle);
    const engine::Vector2 sides = ScreenSides();
    // Halfway up the band, or where the aim leaves the screen below that.
    const float middle = (controller.lowerLineAngle + controller.topLineAngle) / 2;
    float t = dir.y > 0 ? (middle - from.y) / dir.y : 0;
    if (t <= 0) t = 1;
    const float x = from.x + dir.x * t;
    if (x > sides.y - kInset && dir.x > 0) t = (sides.y - kInset - from.x) / dir.x;
    if (x < sides.x + kInset && dir.x < 0) t = (sides.x + kInset - from.x) / dir.x;
    return from + dir * t;
}

void KeyboardAim::Update() {
    engine::Ref<GameController> controller = GameController::Instance();
    if (!controller) return;
    if (FirstTouchCanceled()) {
        Cancel(*controller);
        return;
    }
    // A frozen board (a dialog holds it) takes no keys.
    if (engine::Time::timeScale() <= 0) return;
    if (Input::touchCount() > 0) {
        // A finger or the mouse takes the aim; the keyboard's own tap leaves it.
        if (Input::GetTouch(0).fingerId != kKeyFinger) aiming_ = false;
        drawn_ = false;
        return;
    }
    if (CurrentGameState() != GameState::GamePlaying || DialogKeys::DialogShown()) {
        drawn_ = false;
        return;
    }
    const bool turning = Input::GetKey(KeyCode::Left) || Input::GetKey(KeyCode::Right);
    // Return is a panel's while one offers a button for it, and on the frame after (it may
    // have closed the panel already).
    const bool fire =
        Input::GetKeyDown(KeyCode::Up) ||
        (Input::GetKeyDown(KeyCode::Return) && !returnTakenBefore_ && !DialogKeys::ReturnTaken());
    if (!turning && !fire && !(aiming_ && !drawn_)) return;
    if (!aiming_) {
        // The keyboard goes on from the last aim, a finger's too.
        const engine::Vector2 last = DrawManager::Instance()->shootDir()[0];
        if (last.sqrMagnitude() > 0) angle_ = std::atan2(last.x, last.y) * engine::Rad2Deg;
        aiming_ = true;
    }
    const float turn = static_cast<float>(Input::GetKey(KeyCode::Right)) -
                       static_cast<float>(Input::GetKey(KeyCode::Left));
    angle_ += turn * turnRate * engine::Time::deltaTime();
    if (turning || !drawn_) Aim(*controller);
    if (fire) Fire(*controller);
}

void KeyboardAim::LateUpdate() {
    returnTakenBefore_ =
        engine::Time::timeScale() <= 0 || DialogKeys::DialogShown() || DialogKeys::ReturnTaken();
}

void KeyboardAim::Aim(const GameController& controller) {
    const engine::Vector2 range = AimRange(controller);
    angle_ = std::clamp(angle_, range.x, range.y);
    DrawManager::Instance()->DrawLine(AimPoint(controller, angle_));
    drawn_ = true;
}

void KeyboardAim::Fire(const GameController& controller) {
    // A press and a lift on the aim: the board controller aims there and fires on the lift.
    const engine::Vector2 at = ToScreen(AimPoint(controller, angle_));
    Input::InjectTouch(kKeyFinger, engine::TouchPhase::Began, at);
    Input::InjectTouch(kKeyFinger, engine::TouchPhase::Ended, at);
    // Drawn again once the tap is over, if play is still on (a refused shot).
    drawn_ = false;
}

void KeyboardAim::Cancel(GameController& controller) {
    controller.touchstart = false;
    DrawManager& line = *DrawManager::Instance();
    line.HideLine();
    line.setMove(false);
    aiming_ = false;
    drawn_ = false;
}

}  // namespace game
