/*
 * Drops a figure onto a random spot beside the playfield. Awake sets the corners of the landing
 * area and starts Fall, which picks targetPos once, moves the object there in a straight line and
 * then calls Landing for the resting pose.
 */
#include "game/shooting/target_cub.h"

#include <cmath>

#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"

namespace game {
namespace {

// Beside the playfield, low on the right.
constexpr engine::Vector3 kLandingCornerA{0.9f, -3.5f, 0};
constexpr engine::Vector3 kLandingCornerB{3.08f, -2.7f, 0};
// "sound/baby" 1 to 4 and "sound/char" 1 to 3: the upper bounds are exclusive.
constexpr int kBabySounds = 5;
constexpr int kCharSounds = 4;

// Nearer the front (further right and lower) draws on top.
int SortingOrderAt(engine::Vector3 p) {
    // At (3.08, -2.7) the sum is 30.8 + 27 + 2 = 59.8, cut to 59; at (0.9, -3.5) it is 46.
    return static_cast<int>(p.x * 10 + std::fabs(p.y * 10) + 2);
}

}  // namespace

void TargetCub::Awake() {
    if (auto sound = SoundManager::Instance()) {
        sound->PlayPlayerSound(PrefabPath::AUDIO_CLIP_POPS);
        sound->PlayOtherSound(PrefabPath::AUDIO_CLIP_BABY, 1, kBabySounds);
    }
    randomPos = {kLandingCornerA, kLandingCornerB};
    StartCoroutine(Fall(), "Fall");
}

engine::Coroutine TargetCub::Fall() {
    targetPos = {engine::Random::Range(randomPos[0].x, randomPos[1].x),
                 engine::Random::Range(randomPos[0].y, randomPos[1].y), 0};
    if (transform().childCount() > 0) {
        const int order = SortingOrderAt(targetPos);
        // Only direct children of the first child get the order; other sprites keep theirs.
        for (engine::Transform* part : transform().GetChild(0)->children())
            if (auto* sprite = part->GetComponent<engine::SpriteRenderer>())
                sprite->sortingOrder = order;
    }
    const engine::Vector3 from = transform().position();
    const double start = engine::Time::timeAsDouble();
    for (;;) {
        co_await engine::Wait::FixedUpdate();
        const auto share =
            static_cast<float>((engine::Time::timeAsDouble() - start) / kFallSeconds);
        // The share comes from the time since the start, not from added steps, and can pass 1 on
        // the last one; the clamp makes that step end on targetPos.
        transform().setPosition(from + (targetPos - from) * engine::Mathf::Clamp01(share));
        if (share >= 1) break;
    }
    Landing();
}

void TargetCub::Landing() {
    if (anim) anim->SetTrigger("idle");
    if (shadow) shadow->SetActive(true);
    if (parachute) parachute->SetActive(false);
    // Landing can also arrive as a message, so it sets the final place itself without relying on
    // the fall's last step.
    transform().setPosition(targetPos);
    transform().setEulerZ(0);
    if (auto sound = SoundManager::Instance())
        sound->PlayOtherSound(PrefabPath::AUDIO_CLIP_CHAR, 1, kCharSounds);
}

}  // namespace game
