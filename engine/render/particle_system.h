#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

/// A value picked at random between two bounds. Reads from a number, [min, max] or
/// { "min", "max" }.
struct FloatRange {
    float min = 0, max = 0;
    float Pick() const;
};
bool ReadValue(const nlohmann::json& j, FloatRange& out, ReadContext& ctx, std::string_view field);

/// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 0;
    static void Fields(FieldList<ParticleBurst>& f) {
        f("time", &ParticleBurst::time)("count", &ParticleBurst::count);
    }
};

/// A colour multiplier blended over a particle's life.
struct ColorOverLifetime {
    Color start = Color::white();
    Color end = Color::white();
    static void Fields(FieldList<ColorOverLifetime>& f) {
        f("start", &ColorOverLifetime::start)("end", &ColorOverLifetime::end);
    }
};

/// A size multiplier blended over a particle's life.
struct SizeOverLifetime {
    float start = 1;
    float end = 1;
    static void Fields(FieldList<SizeOverLifetime>& f) {
        f("start", &SizeOverLifetime::start)("end", &SizeOverLifetime::end);
    }
};

enum class ParticleShapeType { Circle, Cone };
bool FromName(std::string_view name, ParticleShapeType& out);

/// Where particles start and which way they fly: from a disc outwards (circle), or upwards
/// (along the object's y) within `angle` degrees either side (cone).
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 0;
    float angle = 25;
    static void Fields(FieldList<ParticleShape>& f) {
        f("type", &ParticleShape::type)("radius", &ParticleShape::radius)("angle",
                                                                          &ParticleShape::angle);
    }
};

/// A small CPU particle emitter. Particles live in world space: moving the emitter leaves the
/// ones already out where they are.
class ParticleSystem : public Renderer {
public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    std::vector<ParticleBurst> bursts;
    float rateOverTime = 10;
    FloatRange startLifetime{5, 5};
    FloatRange startSpeed{5, 5};
    FloatRange startSize{1, 1};
    Color startColor = Color::white();
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;
    float gravityModifier = 0;
    ParticleShape shape;
    std::shared_ptr<Sprite> sprite;
    int maxParticles = 1000;

    /// Starts (or restarts) a cycle from its beginning.
    void Play();
    /// Stops emitting; particles already out live out their lives.
    void Stop();
    /// Removes every particle.
    void Clear() { particles_.clear(); }
    /// Emits `count` particles now.
    void Emit(int count);

    /// From `Play` until `Stop`, or until a cycle without `loop` has ended and its last
    /// particle is gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Awake() override;
    void Animate(float dt) override;
    void Draw(Painter& painter, const RenderView& view) override;

    static void Fields(FieldList<ParticleSystem>& f) {
        f("duration", &ParticleSystem::duration)("loop", &ParticleSystem::loop)(
            "playOnAwake", &ParticleSystem::playOnAwake)("bursts", &ParticleSystem::bursts)(
            "rateOverTime", &ParticleSystem::rateOverTime)("startLifetime",
                                                           &ParticleSystem::startLifetime)(
            "startSpeed", &ParticleSystem::startSpeed)("startSize", &ParticleSystem::startSize)(
            "startColor", &ParticleSystem::startColor)("colorOverLifetime",
                                                       &ParticleSystem::colorOverLifetime)(
            "sizeOverLifetime", &ParticleSystem::sizeOverLifetime)(
            "gravityModifier", &ParticleSystem::gravityModifier)("shape", &ParticleSystem::shape)(
            "sprite", &ParticleSystem::sprite)("maxParticles", &ParticleSystem::maxParticles);
    }

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
    };
    void EmitBurstsBetween(float from, float to);

    std::vector<Particle> particles_;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
