#include "game/shooting/fish_item.h"

#include <cmath>

#include "engine/scene/world.h"

namespace game {
namespace {

// How long the fish shows itself swollen before it flies.
constexpr float kSwellSeconds = 0.5f;
constexpr engine::Vector3 kSwollen{2, 2, 1};
// The flight: the dip below the start at kDipTime, the target reached at kArrival, the fish
// gone at kLifetime.
constexpr float kDip = 1;
constexpr float kDipTime = 0.2f;
constexpr float kArrival = 0.5f;
constexpr float kLifetime = 0.6f;

// A key of a smooth curve: its time, value and slope.
struct Key {
    float time, value, slope;
};

// The cubic Hermite piece between two keys at `t` (inside them).
float Hermite(const Key& a, const Key& b, float t) {
    const float span = b.time - a.time;
    const float s = (t - a.time) / span, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.slope +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.slope;
}

// A curve through the keys that holds its end values outside them.
template <size_t N>
float Evaluate(const Key (&keys)[N], float t) {
    if (t <= keys[0].time) return keys[0].value;
    for (size_t i = 1; i < N; ++i)
        if (t <= keys[i].time) return Hermite(keys[i - 1], keys[i], t);
    return keys[N - 1].value;
}

}  // namespace

engine::Vector3 fishItem::WorldPositionOf(engine::GameObject& target) {
    auto* rect = target.GetComponent<engine::RectTransform>();
    engine::Camera* camera = engine::Camera::main();
    engine::Affine2 toScreen;
    if (!rect || !camera || !rect->LocalToScreen(toScreen)) return target.transform().position();
    const engine::Rect r = rect->rect();
    const engine::Vector2 centre = toScreen.Apply({r.x + r.width / 2, r.y + r.height / 2});
    // The interface's screen runs down from the top; the camera's up from the bottom.
    const float fromBottom = static_cast<float>(engine::Screen::height()) - centre.y;
    const engine::Vector3 world = camera->ScreenToWorldPoint({centre.x, fromBottom, 0});
    return {world.x, world.y, 0};
}

void fishItem::BigenFly() {
    StartCoroutine(flyToTarget(), "flyToTarget");
}

engine::Coroutine fishItem::flyToTarget() {
    engine::GameObject* target = engine::FindByName(kTargetName);
    const bool hasTarget = target != nullptr;
    const engine::Vector3 targetAt = hasTarget ? WorldPositionOf(*target) : engine::Vector3{};
    // The target display is away while the game screen is hidden; the fish still goes.
    if (!hasTarget && engine::Engine::current().world().FirstReport("fishItem: no target"))
        engine::Log::Info("fishItem: no scene object named 'target'; the fish stays where it is");
    transform().setLocalScale(kSwollen);
    co_await engine::Wait::Seconds(kSwellSeconds);

    transform().setLocalScale({1, 1, 1});
    co_await engine::Wait::EndOfFrame();

    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = hasTarget ? targetAt : from;
    // Flat at both ends; at the dip the slope is the mean of the chords on either side.
    const float dipY = from.y - kDip;
    const float dipSlope = ((dipY - from.y) / kDipTime + (to.y - dipY) / (kArrival - kDipTime)) / 2;
    const Key xs[] = {{0, from.x, 0}, {kArrival, to.x, 0}};
    const Key ys[] = {{0, from.y, 0}, {kDipTime, dipY, dipSlope}, {kArrival, to.y, 0}};
    const double start = engine::Time::timeAsDouble();
    for (;;) {
        co_await engine::Wait::EndOfFrame();
        const auto t = static_cast<float>(engine::Time::timeAsDouble() - start);
        transform().setPosition({Evaluate(xs, t), hasTarget ? Evaluate(ys, t) : from.y, 0});
        if (t >= kLifetime) {
            engine::Destroy(gameObject());
            co_return;
        }
    }
}

}  // namespace game
