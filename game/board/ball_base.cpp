/*
 * Runs a ball through its life: set up as a shot or a board ball, then hit, dropped or pushed
 * away. What is known about it sits in a BallData component on the same object, which data()
 * fetches or creates. setBallStage has to come first, as it resets that record and gives the ball
 * its kind. Hits go through destroyBall, which lets the kind decide the outcome, while startFall
 * handles balls that lost their hold. Both end in setDestroyed(true) for balls removed on the
 * spot, where combo, score and power are counted, and both report to the level's target.
 */
#include "game/board/ball_base.h"

#include <cmath>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/board/board_layers.h"
#include "game/board/color_manager.h"
#include "game/board/game_controller.h"
#include "game/flow/data_manager.h"
#include "game/foundation/loader.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"
#include "game/levels/game_helper.h"
#include "game/levels/map_manager.h"
#include "game/shooting/power_manager.h"

namespace game {

namespace {

constexpr float kBallRadius = 0.3f;
// Measured from the ball's centre to the edge of the other collider: with radius 0.3, a neighbour
// whose centre is up to 0.8 away is found at normal scale.
constexpr float kNearRadius = 0.5f;
constexpr size_t kMostNeighbours = 8;
constexpr float kEffectDepth = -20;
constexpr float kRainbowDepth = -10;
constexpr float kRainbowBallScale = 0.5f;
constexpr float kScoreTextSeconds = 1;
constexpr float kPushUpSpeed = 15;
constexpr float kPushUpHeight = 2;
constexpr double kPushUpLife = 0.6;

// Null means the power has no marker, and setPowerUp then shows nothing.
const char* MarkerOf(Powerups power) {
    switch (power) {
        case Powerups::FIRE:
            return "Objects/item_fire";
        case Powerups::TRIPLE:
            return "Objects/item_triple";
        case Powerups::WATER:
            return "Objects/item_ice";
        case Powerups::GROW:
            return "Objects/item_leaf";
        default:
            return nullptr;
    }
}

}  // namespace

// Looks the record up on first use and adds one if the object has none, so callers can rely on a
// reference. The pointer is cached until Init drops it.
BallData& BallBase::data() const {
    if (!record_) record_ = GetComponent<BallData>();
    if (!record_) record_ = gameObject().AddComponent<BallData>();
    return *record_;
}

engine::Rigidbody2D& BallBase::body() {
    // Adds the body on demand, so a ball needs none until it is shot, falls or is pushed.
    auto* rigidbody = GetComponent<engine::Rigidbody2D>();
    return rigidbody ? *rigidbody : *gameObject().AddComponent<engine::Rigidbody2D>();
}

void BallBase::reportToTarget(const BallData& record) const {
    auto* map = MapManager::Instance();
    // Once the level is complete, further balls no longer count towards its target.
    if (!map->checkLevelComplete()) map->AddTargetCount(record);
}

void BallBase::Init() {
    // Dropping the cached pointer makes data() look the component up afresh.
    record_ = nullptr;
    ballData = &data();
    trail = GetComponent<engine::TrailRenderer>();
    ballData->Init(*this);
    // Passing false only clears the flag; nothing is scored.
    setDestroyed(false);
    if (trail) trail->emitting = false;
}

void BallBase::setBallStage(bool shootball, int32_t row, const game::ItemKind* itemKind) {
    // Comes first because it resets the record that the lines below fill in.
    Init();
    BallData& record = data();
    if (shootball) {
        gameObject().setLayer(BoardLayers::NewBall);
        setEnabled(true);
        auto& rigidbody = body();
        rigidbody.interpolation = engine::RigidbodyInterpolation2D::Interpolate;
        // Without gravity a shot keeps a straight course.
        rigidbody.gravityScale = 0;
    } else {
        // Row 0 counts as a target only in TOP levels; a crate counts in every level.
        const bool topRow = row == 0 && MapManager::Instance()->targetType() == TargetType::TOP;
        const bool crate = itemKind && itemKind->itemType == ItemTypes::Cub;
        if (topRow || crate) record.isTarget = true;
        // Board balls stay disabled until startFall enables them again.
        setEnabled(false);
        gameObject().setLayer(BoardLayers::Ball);
        if (auto* circle = GetComponent<engine::CircleCollider2D>()) {
            circle->offset = {0, 0};
            circle->radius = kBallRadius;
        }
    }
    number = 0;
    record.setItemKind(itemKind);
    // Has to be set before setPowerUp, which reads it to decide whether to show a marker.
    record.shootBall = shootball;
    falling = false;
    if (!itemKind) return;
    if (itemKind->itemType == ItemTypes::Extra) setPowerUp(itemKind->powerUp);
    // checkRationBall recognises the centre by this name and never drops it, so the two strings
    // must stay the same.
    if (itemKind->itemType == ItemTypes::Rotation) gameObject().setName("centerball");
}

void BallBase::setPowerUp(Powerups powerups) {
    BallData& record = data();
    record.powerUp = powerups;
    // A board ball keeps its power in the record but shows no marker.
    if (!record.shootBall) return;
    if (const char* marker = MarkerOf(powerups))
        Loader::InstantilGameObject(marker, &transform(), {0, 0, 0});
}

void BallBase::setBoost(BoostType boostType) {
    BallData& record = data();
    if (boostType == BoostType::DartBoost) {
        record.dartBoost = true;
    } else if (boostType == BoostType::ColorBallBoost) {
        auto rainbow = Loader::InstantilGameObject("Particles/Rainbow");
        record.colorBoost = true;
        if (rainbow) {
            rainbow->transform().SetParent(&transform(), true);
            // Set after the parenting, so the offset is relative to the ball.
            rainbow->transform().setLocalPosition({0, 0, kRainbowDepth});
        }
        // The effect is already a child here, so it shrinks together with the ball. This happens
        // even if the effect couldn't be created.
        transform().setLocalScale({kRainbowBallScale, kRainbowBallScale, kRainbowBallScale});
    }
}

void BallBase::setDestroyed(bool value) {
    BallData& record = data();
    if (!value) {
        record.setDestroyed(false);
        return;
    }
    int multiplier = 1;
    if (auto controller = GameController::Instance()) {
        // Every destroyed ball raises the combo by one, including one without a kind.
        controller->setComboCount(controller->ComboCount() + 1);
        multiplier = controller->doubleScore;
    }
    const game::ItemKind* kind = record.ItemKind();
    // A kind worth 10 with a doubleScore of 2 gives 20 points. A ball without a kind gives 0, but
    // still shows its popup.
    popupScore((kind ? kind->score : 0) * multiplier, transform().position());
    if (kind) PowerManager::Instance()->addPowerColor(kind->color);
    record.setDestroyed(true);
    flight.Release();
}

void BallBase::popupScore(int value, engine::Vector3 pos) {
    // The points are added before the popup is created, so they count even if it can't be.
    DataManager::Instance()->AddScore(value);
    auto popup = Loader::InstantilGameObject("Particles/score_item");
    if (!popup) return;
    popup->transform().setPosition(pos);
    if (auto* text = popup->GetComponentInChildren<engine::Text>(true)) {
        text->text = std::to_string(value);
        if (const auto* kind = itemKind()) text->color = GameHelper::GetScoreColor(*kind);
    }
    // Without a score canvas the text stays at the root: the points still count.
    if (auto* canvas = engine::FindByName("ScoreCanvas"))
        popup->transform().SetParent(&canvas->transform(), true);
    // Set after the parenting, so the scale is 1 relative to whichever parent the popup ended up
    // with.
    popup->transform().setLocalScale({1, 1, 1});
    engine::Destroy(*popup, kScoreTextSeconds);
}

void BallBase::destroyBall(bool destroyAnyway, bool needEffect) {
    BallData& record = data();
    // Keeps a second hit from scoring or reporting the same ball again.
    if (record.Destroyed()) return;
    const game::ItemKind* kind = record.ItemKind();
    bool remove = destroyAnyway;
    // With destroyAnyway the kind has no say: even a stone that still has hits left is removed.
    if (!destroyAnyway && kind) {
        switch (kind->itemType) {
            case ItemTypes::Breakable:
                // May leave the ball alive, so remove stays false and the opening itself decides.
                openBreakableBall();
                break;
            case ItemTypes::Cub:
                // Destroyed here and not through remove, so a crate shows no boom and is scored
                // once.
                setDestroyed(true);
                cubEffect();
                break;
            case ItemTypes::Simple:
                // Off the Ball layer, checkRationBall no longer treats it as part of the cluster.
                gameObject().setLayer(BoardLayers::Cleared);
                remove = true;
                break;
            default:
                break;
        }
    }
    if (remove) {
        if (needEffect) {
            auto boom = Loader::InstantilGameObject("Particles/ballboom");
            if (boom)
                boom->transform().setPosition(transform().position() +
                                              engine::Vector3{0, 0, kEffectDepth});
        }
        setDestroyed(true);
    }
    // Also reached when the ball survived the hit. For a removed ball the record is already marked
    // destroyed by now.
    reportToTarget(record);
}

void BallBase::openBreakableBall() {
    BallData& record = data();
    const game::ItemKind* kind = record.ItemKind();
    if (!kind || (kind->color != ItemColor::breakable && kind->color != ItemColor::random)) return;
    // A missing effect is logged but doesn't stop the opening; effectAt then shows nothing.
    if (!kind->onDestroyEffect)
        engine::Log::Error("openBreakableBall: the kind of " + gameObject().name() +
                           " has no onDestroyEffect");
    // As a child the effect sits at the ball's centre and moves with it; otherwise it stays in the
    // world where the ball was hit.
    auto effectAt = [&](bool asChild) {
        if (!kind->onDestroyEffect) return;
        if (asChild) {
            auto effect = engine::Instantiate(*kind->onDestroyEffect, &transform());
            if (effect) effect->transform().setLocalPosition({0, 0, 0});
        } else {
            engine::Instantiate(*kind->onDestroyEffect, transform().position());
        }
    };
    if (kind->color == ItemColor::breakable) {
        // The counter belongs to the catalogue entry: every stone of the kind shares it.
        if (kind->appearBallAfterDestroyNum >= 1) {
            --const_cast<game::ItemKind*>(kind)->appearBallAfterDestroyNum;
            if (auto* sprite = GetComponent<engine::SpriteRenderer>())
                sprite->sprite = Loader::loaderResource<engine::Sprite>("Sprites/Stone_break");
            effectAt(false);
        } else {
            effectAt(true);
            setDestroyed(true);
        }
    } else if (kind->color == ItemColor::random) {
        // A random ball isn't destroyed: it stays on the board and takes a new colour.
        effectAt(true);
        if (auto* colors = GetComponent<ColorManager>())
            colors->ChangeRandomColor();
        else
            record.setItemKind(GameHelper::GetItemKindByColor(GameHelper::GetRandomColor()));
        if (auto sound = SoundManager::Instance())
            sound->PlayPlayerSound(PrefabPath::AUDIO_CLIP_ICEBREAK);
    }
}

void BallBase::cubEffect() {
    const game::ItemKind* kind = itemKind();
    // Only FISH levels release something from a crate.
    if (!kind || MapManager::Instance()->targetType() != TargetType::FISH) return;
    if (!kind->onDestroyEffect) {
        engine::Log::Error("cubEffect: the kind of " + gameObject().name() +
                           " has no onDestroyEffect");
        return;
    }
    // Created in the world and not under the ball, so it doesn't depend on the ball's object to
    // live on.
    auto fish = engine::Instantiate(*kind->onDestroyEffect, transform().position());
    // The fish's own component starts its flight to the target display.
    if (fish) engine::SendMessage(*fish, "BigenFly");
}

void BallBase::startFall() {
    // Makes repeated calls harmless: each path below sets falling, so a ball is counted once here.
    if (falling) return;
    gameObject().setTag("Destroy");
    setEnabled(true);
    BallData& record = data();
    const game::ItemKind* kind = record.ItemKind();
    const ItemTypes type = kind ? kind->itemType : ItemTypes::NONE;
    // Crates don't drop; they are counted and destroyed where they are.
    if (type == ItemTypes::Cub) {
        cubEffect();
        reportToTarget(record);
        setDestroyed(true);
        falling = true;
        return;
    }
    // The centre doesn't drop either: losing it counts towards the target at once.
    if (type == ItemTypes::Rotation) {
        if (!MapManager::Instance()->checkLevelComplete()) {
            engine::Log::Info("完成关卡");
            MapManager::Instance()->AddTargetCount(record);
        }
        setDestroyed(true);
        falling = true;
        return;
    }
    // Let go of the parent first, so the cluster's movement no longer carries the falling ball.
    transform().SetParent(nullptr, true);
    gameObject().setLayer(BoardLayers::Falling);
    auto& rigidbody = body();
    rigidbody.bodyType = engine::RigidbodyType2D::Dynamic;
    rigidbody.gravityScale = 1;
    rigidbody.freezeRotation = true;
    // Added to the speed it already has, so that balls dropped together spread sideways.
    rigidbody.velocity.x += static_cast<float>(engine::Random::Range(-2, 2));
    falling = true;
}

void BallBase::pushUp() {
    if (auto sound = SoundManager::Instance()) sound->PlayOtherSound(PrefabPath::AUDIO_CLIP_BUBBLE);
    const int a = engine::Random::Range(-3, 3);
    const engine::Vector3 pos = transform().position();
    // Aims at a random x at a fixed height, then scales to a constant speed. From (0, -2) with a =
    // 3 the way is (3, 4), its length 5 and its direction (0.6, 0.8), which gives a velocity of
    // (9, 12).
    engine::Vector2 towards{static_cast<float>(a) - pos.x, kPushUpHeight - pos.y};
    const float length = std::sqrt(towards.x * towards.x + towards.y * towards.y);
    // A ball already at the aimed point has no direction; the check avoids dividing by zero and
    // leaves it at rest.
    if (length > 0) towards = {towards.x / length, towards.y / length};
    body().velocity = {towards.x * kPushUpSpeed, towards.y * kPushUpSpeed};
    StartCoroutine(WaitDestroy(), "WaitDestroy");
}

engine::Coroutine BallBase::WaitDestroy() {
    co_await engine::Wait::Seconds(kPushUpLife);
    // Forced, so the ball goes with an effect whatever its kind, unless something destroyed it
    // during the wait.
    destroyBall(true, true);
}

void BallBase::checkRationBall() {
    if (gameObject().name() == "centerball") return;
    // Only board balls hang from the cluster: the launchers' balls and a shot still on its way
    // touch nothing by design.
    if (shootball() || falling || gameObject().layer() != BoardLayers::Ball) return;
    // Relies on an up-to-date neighbour list: ConnectNearBalls has to run after balls have gone,
    // or they still seem to hold this one.
    if (nearBalls().empty()) startFall();
}

void BallBase::newBallScriptes() {
    BallData& record = data();
    record.shootBall = true;
    // Listeners run before the colour check below, so they still see the ball's old colour.
    ArrivedInCatapult.Invoke(*this);
    auto colors = GameHelper::GetColorsInGame();
    const game::ItemKind* kind = record.ItemKind();
    if (colors.empty() || !kind) return;
    // A colour that is still in the game is kept; only one that has gone from it is replaced.
    for (const auto& entry : colors)
        if (entry.second == kind->color) return;
    // The random number serves as the key, so the keys need to run from 0 without gaps: three
    // colours use 0, 1 and 2.
    const int key = engine::Random::Range(0, static_cast<int>(colors.size()));
    if (auto* recolour = GetComponent<ColorManager>()) recolour->SetColor(colors[key]);
    engine::Log::Info("需要检查颜色");
}

void BallBase::ConnectNearBalls() {
    const engine::Vector3 pos = transform().position();
    auto shapes =
        engine::Physics2D::OverlapCircleAll({pos.x, pos.y}, kNearRadius, BoardLayers::BallMask);
    auto& list = data().nearBall;
    // Rebuilt from nothing on each call, so balls that moved away or were removed drop out.
    list.clear();
    for (engine::Collider2D* shape : shapes) {
        if (list.size() >= kMostNeighbours) break;
        // The search circle is centred on this ball and finds its own collider too; counted as a
        // neighbour, it would keep the ball from ever falling.
        if (&shape->gameObject() == &gameObject()) continue;
        if (auto* ball = shape->GetComponent<BallBase>()) list.emplace_back(ball);
    }
}

}  // namespace game
