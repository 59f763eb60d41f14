/*
 * Clears the balls of a matched group one after another, then closes the turn. A clearing sequence
 * holds the shared turn state, and the closing coroutine waits until no hold is left before it
 * drops loose balls and moves or checks the board. DestroyBall asks for the closing itself when
 * the group is too small to clear; otherwise destroyDelay asks after its last ball. Shot numbers
 * tie a request to its shot, so a closing sequence that finds a newer number stops there.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/board/square_data.h"
#include "game/flow/game_event.h"
#include "game/foundation/collection_extensions.h"
#include "game/foundation/prefab_path.h"
#include "game/levels/map_manager.h"
#include "game/ui/ui_panel_manager.h"

namespace game {

namespace {

constexpr double kClearGap = 0.05;
constexpr double kLeastTurnEnd = 0.6;
constexpr double kPreparedPerSecond = 50;
constexpr size_t kLeastGroup = 3;

bool MovesBoard(TargetType type) {
    return type == TargetType::TOP || type == TargetType::ANIMAL || type == TargetType::FISH;
}

}  // namespace

void GameController::EndTurn() {
    // A repeated request for the same shot is dropped while one is pending; a request for a newer
    // shot goes through even if the older sequence is still waiting.
    if (turn_->endPending && turn_->pendingShot == shotNumber_) return;
    turn_->endPending = true;
    turn_->pendingShot = shotNumber_;
    StartCoroutine(SeekAndDestroyAloneBall(), "SeekAndDestroyAloneBall");
}

TurnHold GameController::HoldTurn() {
    // Points at the counter but shares ownership of the whole turn state, so the counter stays
    // valid as long as the hold lives.
    return TurnHold(std::shared_ptr<int32_t>(turn_, &turn_->holds));
}

void GameController::DestroyBall(std::vector<engine::Ref<BallBase>> balllist) {
    if (balllist.empty()) {
        EndTurn();
        return;
    }
    std::vector<BallBase*> setAside;
    for (const auto& ref : balllist) {
        BallBase* ball = ref.get();
        if (!ball || !ball->itemKind()) continue;
        const ItemTypes type = ball->itemKind()->itemType;
        if (type == ItemTypes::Breakable) {
            // Broken at once, outside the timed sequence, and kept out of the group size checked
            // below.
            ball->destroyBall(false, false);
            setAside.push_back(ball);
        } else if (type == ItemTypes::Extra) {
            // The piece's own sequence ends the turn; the rest of the list is left alone.
            ball->excutePower(ball->power(), ball, {});
            return;
        }
    }
    std::erase_if(balllist, [&](const engine::Ref<BallBase>& b) {
        return std::find(setAside.begin(), setAside.end(), b.get()) != setAside.end();
    });
    // Two ordinary balls and one breakable leave a list of two, under the three needed, so the
    // turn ends with both still in place unless one has colorBoost.
    if (balllist.size() < kLeastGroup) {
        const bool rainbow = std::any_of(balllist.begin(), balllist.end(), [](const auto& b) {
            return b && b->ballData && b->ballData->colorBoost;
        });
        if (!rainbow) {
            EndTurn();
            return;
        }
    }
    StartCoroutine(destroyDelay(std::move(balllist)), "destroyDelay");
}

engine::Coroutine GameController::destroyDelay(std::vector<engine::Ref<BallBase>> balllis) {
    // Lives in the coroutine's frame, so the hold also goes when the sequence is torn down between
    // two balls.
    const TurnHold hold = HoldTurn();
    for (const auto& ball : balllis) {
        // A power or a drop may have taken it meanwhile.
        if (!ball || ball->destroyed()) continue;
        ball->destroyBall(false, true);
        // The wait follows each ball destroyed here, the last included: five balls take about 0.25
        // seconds, and skipped ones add nothing.
        co_await engine::Wait::Seconds(kClearGap);
    }
    EndTurn();
}

engine::Coroutine GameController::SeekAndDestroyAloneBall() {
    const uint64_t shot = shotNumber_;
    // Declared before `pending` and so destroyed after it: the raw pointer in Pending is still
    // valid when its destructor runs.
    std::shared_ptr<TurnState> turn = turn_;
    // Cleared however the sequence ends, so that a stopped one never blocks the next request.
    struct Pending {
        TurnState* state;
        uint64_t shot;
        ~Pending() {
            // If shot 8 asks while the sequence of shot 7 still waits, pendingShot is 8, and the
            // end of sequence 7 must leave the flag of shot 8 alone.
            if (state->pendingShot == shot) state->endPending = false;
        }
    };
    // Made in place: a moved-from copy would clear the flag at once.
    std::unique_ptr<Pending> pending(new Pending{turn.get(), shot});
    // 40 prepared balls give 40 / 50 = 0.8 seconds; 20 would give 0.4, so the floor of 0.6
    // applies.
    co_await engine::Wait::Seconds(std::max(
        static_cast<double>(countOfPreparedToDestroy) / kPreparedPerSecond, kLeastTurnEnd));
    // Kept alive by `turn`; a plain pointer keeps the awaited temporary trivially copyable.
    const TurnState* state = turn.get();
    co_await engine::Wait::Until([state] { return state->holds <= 0; });
    // Lowered before the board is walked, so a request made from here on starts its own sequence
    // instead of being dropped, even for the same shot.
    pending.reset();
    // Asked for during a shot that is over: the next shot's turn is not this one's to end.
    if (shot != shotNumber_) co_return;
    if (creatorball_) creatorball_->connectNearBallsGlobal();
    std::vector<engine::Ref<BallBase>> visited;
    std::vector<engine::Ref<BallBase>> group;
    for (engine::GameObject* object : engine::FindGameObjectsWithTag("Ball")) {
        BallBase* ball = object->GetComponent<BallBase>();
        // `visited` is carried from one check to the next, so a ball already recorded there is not
        // checked again.
        if (!ball || CollectionExtensions::Holds(visited, ball) || ball->shootball() ||
            ball->falling)
            continue;
        ball->checkBallNeedFail(group, visited);
        if (!group.empty()) fallBalls(group);
    }
    if (MovesBoard(MapManager::Instance()->targetType())) {
        MoveUpDownForBall();
    } else {
        for (engine::GameObject* object : engine::FindGameObjectsWithTag("Ball"))
            if (auto* ball = object->GetComponent<BallBase>()) ball->checkRationBall();
    }
    co_await engine::Wait::EndOfFrame();
    // Begun for a shot that is over: the play has moved on without it.
    if (shot != shotNumber_) co_return;
    if (auto events = GameEvent::Instance()) {
        // Only a blocked game is set back to playing; a win or loss reached meanwhile keeps its
        // state.
        if (events->GameStatus() == GameState::BlockedGame)
            events->setGameStatus(GameState::GamePlaying);
    }
    // Must come before the reset, or the count shown would be 0. The early exits above leave the
    // combo count as it is.
    showTips(ComboCount());
    setComboCount(0);
}

void GameController::fallBalls(const std::vector<engine::Ref<BallBase>>& b) {
    for (const auto& ball : b)
        if (ball && !ball->destroyed()) ball->startFall();
}

void GameController::fallAllBall() {
    engine::Transform* parent = ballsParent();
    if (!parent || parent->childCount() == 0) return;
    // Gathered in full before the first ball falls, so a change to the parent's children cannot
    // disturb the walk.
    std::vector<engine::Ref<BallBase>> balls;
    for (BallBase* ball : parent->gameObject().GetComponentsInChildren<BallBase>(true))
        balls.emplace_back(ball);
    for (const auto& ball : balls)
        if (ball) ball->startFall();
}

void GameController::showTips(int32_t count) {
    const char* word = nullptr;
    // Tested from the highest down, because 25 also passes the lower limits: 12 gives "perfect", 5
    // shows nothing.
    if (count >= 20)
        word = "wonderful";
    else if (count >= 10)
        word = "perfect";
    else if (count >= 6)
        word = "good";
    if (word) UIPanelManager::Instance()->ShownPanel(PrefabPath::UIPANEL_TIPS, word);
}

}  // namespace game
