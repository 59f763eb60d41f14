#include <algorithm>
#include <limits>
#include <string>

#include "game/board/ball_base.h"
#include "game/board/board_layers.h"
#include "game/board/flight.h"
#include "game/board/game_controller.h"
#include "game/board/square_data.h"
#include "game/flow/game_event.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/map_manager.h"

namespace game {

namespace {

constexpr double kBoxesOpenAfterLanding = 0.5;

bool IsRound() {
    return MapManager::Instance()->targetType() == TargetType::ROUND;
}

// Where a ball's centre can be between the side walls; the whole line without walls.
struct Reach {
    float left = -std::numeric_limits<float>::infinity();
    float right = std::numeric_limits<float>::infinity();
    bool Holds(float x) const { return left <= x && x <= right; }
};

Reach WallReach() {
    Reach reach;
    if (auto* wall = engine::FindByName("BorderLeft"))
        reach.left = wall->transform().position().x + Flight::WallMargin - Flight::ReachSlack;
    if (auto* wall = engine::FindByName("BorderRight"))
        reach.right = wall->transform().position().x - Flight::WallMargin + Flight::ReachSlack;
    return reach;
}

float DistanceXY(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

}  // namespace

void BallBase::FixedUpdate() {
    if (CurrentGameState() == GameState::GameOver || !shootball()) return;
    // Found by name at every step: the walls belong to the scene, not to the ball.
    auto* leftWall = engine::FindByName("BorderLeft");
    auto* rightWall = engine::FindByName("BorderRight");
    if (leftWall) {
        const float left = leftWall->transform().position().x + Flight::WallMargin;
        if (transform().position().x <= left) switchVelocity(left);
    }
    if (rightWall) {
        const float right = rightWall->transform().position().x - Flight::WallMargin;
        if (transform().position().x >= right) switchVelocity(right);
    }
}

void BallBase::switchVelocity(float pos_x) {
    const engine::Vector3 p = transform().position();
    transform().setPosition({pos_x, p.y, p.z});
    if (auto* rigidbody = GetComponent<engine::Rigidbody2D>()) rigidbody->velocity.x *= -1;
}

void BallBase::Update() {
    const float y = transform().position().y;
    if (y < Flight::LowestHeight) {
        destroyBall(true, false);
        engine::Log::Info("掉落下来了");
        return;
    }
    if (y > Flight::HighestHeight) {
        // Above the playfield nothing can stop it any more, whatever the state: a ball that
        // flew past the board (contacts count only during a shot) is removed and its turn ends.
        destroyBall(true, false);
        if (auto controller = GameController::Instance()) controller->DestroyBall({});
    }
}

void BallBase::OnTriggerEnter2D(engine::Collider2D& other) {
    if (CurrentGameState() != GameState::BlockedGame || !shootball()) return;
    engine::GameObject& object = other.gameObject();
    if (object.tag().find("Ball") != std::string::npos) {
        auto* hit = object.GetComponent<BallBase>();
        // The balls of one triple shot pass through each other.
        if (!hit || hit->shootball()) return;
        const ItemKind* kind = hit->itemKind();
        if (kind && kind->itemType == ItemTypes::Breakable && kind->color == ItemColor::breakable &&
            kind->appearBallAfterDestroyNum == 0) {
            hit->destroyBall(true, false);
            return;
        }
        stopBall(&object.transform(), true);
    } else if (object.name() == "TopBorder") {
        stopBall(nullptr, true);
    }
}

void BallBase::shoot() {
    if (!trail) trail = GetComponent<engine::TrailRenderer>();
    if (!trail) return;
    trail->startColor = engine::Color::white();
    trail->endColor = engine::Color::white();
    trail->endColor.a = 0;
    trail->Clear();
    trail->emitting = true;
}

void BallBase::stopBall(engine::Transform* other, bool needpush) {
    engine::Vector2 dir{0, 0};
    if (shootball()) {
        if (auto* rigidbody = GetComponent<engine::Rigidbody2D>()) {
            dir = rigidbody->velocity.normalized();
            rigidbody->velocity = {0, 0};
        }
        setShootball(false);
        if (trail) trail->emitting = false;
    }
    if (auto* circle = GetComponent<engine::CircleCollider2D>()) {
        circle->offset = {0, 0};
        circle->radius = Flight::BallRadius;
    }
    if (needpush) {
        if (other) {
            if (auto controller = GameController::Instance()) controller->openGridCollider();
        }
        StartCoroutine(pushMesh(dir, engine::Ref<engine::Transform>(other)), "pushMesh");
    }
    if (auto sound = SoundManager::Instance())
        sound->PlayOtherSound(std::string(PrefabPath::AUDIO_CLIP_BOING) + "2");
}

engine::Coroutine BallBase::pushMesh(engine::Vector2 dir, engine::Ref<engine::Transform> other) {
    (void)dir;  // carried along; the placement goes by distance alone
    auto controller = GameController::Instance();
    transform().SetParent(controller ? controller->ballsParent() : nullptr, true);
    if (auto* rigidbody = GetComponent<engine::Rigidbody2D>()) engine::Destroy(*rigidbody);
    co_await engine::Wait::FixedUpdate();

    const engine::Vector3 landing = transform().position();
    if (IsRound()) LandedOnRotatingBoard.Invoke(landing, landing);

    SquareData* cell = nullptr;
    setMesh(transform(), Flight::FirstSearch, cell);
    if (destroyed()) {
        // Removed by the search: nothing lands, but the turn must still end.
        if (controller) controller->DestroyBall({});
        flight.Release();
        co_return;
    }
    setSquareData(cell);
    if (cell) {
        cell->setBusy(this);
        const engine::Vector3 at = cell->transform().position();
        transform().setPosition({at.x, at.y, transform().position().z});
    }
    // A ball that found no cell is falling: it keeps the falling layer and its behaviour, so
    // that it leaves the playfield and is scored like every dropped ball.
    if (!falling) {
        gameObject().setLayer(BoardLayers::Ball);
        setEnabled(false);
    }
    playHitAnim(transform().position(),
                std::make_shared<std::vector<engine::Ref<engine::GameObject>>>());
    if (controller && controller->creatorball())
        controller->creatorball()->connectNearBallsGlobal();
    // The controller switches the boxes off: a cleared ball takes its own sequences with it.
    if (controller) controller->OffGridCollidersAfter(kBoxesOpenAfterLanding);
    transform().setEulerZ(0);
    afterStopball(other.get());
    // What the landing set off holds the turn itself from here on.
    flight.Release();
}

void BallBase::setMesh(engine::Transform& other, float searchRadius, SquareData*& _squareData) {
    _squareData = nullptr;
    const engine::Vector3 centre = other.position();
    const engine::Vector3 mine = transform().position();
    const uint32_t meshMask = BoardLayers::MeshMask();
    const Reach reach = WallReach();
    for (float r = searchRadius;; r += Flight::SearchStep) {
        auto shapes = engine::Physics2D::OverlapCircleAll({centre.x, centre.y}, r, meshMask);
        std::stable_sort(shapes.begin(), shapes.end(), [&](auto* a, auto* b) {
            return DistanceXY(a->transform().position(), mine) <
                   DistanceXY(b->transform().position(), mine);
        });
        for (engine::Collider2D* shape : shapes) {
            auto* square = shape->GetComponent<SquareData>();
            if (!square) {
                engine::Log::Error("setMesh: " + shape->gameObject().name() +
                                   " is on the Mesh layer but is no cell");
                if (auto controller = GameController::Instance())
                    controller->DestroySingle(gameObject(), 0);
                continue;
            }
            if (!square->Busy() && reach.Holds(square->transform().position().x)) {
                _squareData = square;
                return;
            }
        }
        if (r >= Flight::WidestSearch - Flight::SearchSlack) {
            startFall();
            return;
        }
    }
}

}  // namespace game
