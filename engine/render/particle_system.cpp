#include "engine/render/particle_system.h"

#include "engine/core/random.h"
#include "engine/render/painter.h"
#include "engine/render/render_view.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// Floor for the cycle length: with a duration of 0, subtracting a cycle in Animate would make no
// progress.
constexpr float kShortestCycle = 0.001f;

}  // namespace

float FloatRange::Pick() const {
    // Equal or reversed bounds give `min` without drawing a random number.
    return min < max ? Random::Range(min, max) : min;
}

bool ReadValue(const nlohmann::json& j, FloatRange& out, ReadContext& ctx, std::string_view field) {
    if (j.is_number()) return out = {j.get<float>(), j.get<float>()}, true;
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return out = {j[0].get<float>(), j[1].get<float>()}, true;
    // A missing key reads as null, which is not a number, so an incomplete object ends in the
    // fault below with `out` unchanged.
    if (j.is_object() && j.value("min", nlohmann::json()).is_number() &&
        j.value("max", nlohmann::json()).is_number())
        return out = {j["min"].get<float>(), j["max"].get<float>()}, true;
    ctx.Fault(field, "value " + j.dump() + " is not a number, [min, max] or {min, max}");
    return false;
}

bool FromName(std::string_view name, ParticleShapeType& out) {
    if (name == "circle" || name == "Circle") return out = ParticleShapeType::Circle, true;
    if (name == "cone" || name == "Cone") return out = ParticleShapeType::Cone, true;
    return false;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Particles already out are kept; only the clock and the fractional carry start again.
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop() {
    // isPlaying turns false at once, though Animate goes on moving the particles that are left.
    playing_ = emitting_ = false;
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    Vector3 origin = t.position();
    float turn = t.eulerZ() * Deg2Rad;
    float c = std::cos(turn), s = std::sin(turn);
    auto rotate = [c, s](Vector2 v) { return Vector2{v.x * c - v.y * s, v.x * s + v.y * c}; };
    // Works whether or not the system is playing. At the cap, or with a negative count, nothing is
    // emitted.
    int room = std::max(0, maxParticles - particleCount());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        Vector2 offset, direction;
        if (shape.type == ParticleShapeType::Circle) {
            float a = Random::Range(0.0f, 360.0f) * Deg2Rad;
            direction = {std::cos(a), std::sin(a)};
            // sqrt: even over the disc's area, not bunched at the centre
            offset = direction * (shape.radius * std::sqrt(Random::value()));
        } else {
            // 90 degrees is the object's own up. With the object turned by 90 degrees, rotate
            // takes (0, 1) to (-1, 0), so the cone points left.
            float a = (90 + Random::Range(-shape.angle, shape.angle)) * Deg2Rad;
            direction = {std::cos(a), std::sin(a)};
            offset = {Random::Range(-shape.radius, shape.radius), 0};
        }
        Particle p;
        p.position = Vector2(origin) + rotate(offset);
        p.velocity = rotate(direction) * startSpeed.Pick();
        // The floor keeps age / lifetime in Draw from dividing by zero.
        p.lifetime = std::max(startLifetime.Pick(), 1e-4f);
        p.size = startSize.Pick();
        particles_.push_back(p);
    }
}

void ParticleSystem::EmitBurstsBetween(float from, float to) {
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Animate(float dt) {
    if (dt <= 0) return;
    // Age and move what is out, then emit, so new particles start this frame at age zero.
    Vector2 pull{0, -kGravity * gravityModifier * dt};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += pull;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float cycle = std::max(duration, kShortestCycle);
        float from = cycleTime_;
        float to = cycleTime_ + dt;
        // Fractions carry over between frames: at 10 a second and dt 0.04 the carry goes 0.4, 0.8,
        // 1.2, then one particle is emitted and 0.2 stays.
        rateCarry_ += rateOverTime * dt;
        int fromRate = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(fromRate);
        Emit(fromRate);
        // A long frame may pass several cycles; a few are enough to stay truthful.
        for (int guard = 0; emitting_ && guard < 64; ++guard) {
            // With a cycle of 1, the clock at 0.9 and dt 0.3, this covers 0.9 to 1, then 0 to 0.2
            // after the wrap, and the clock ends at 0.2.
            EmitBurstsBetween(from, std::min(to, cycle));
            if (to < cycle) break;
            if (!loop) {
                emitting_ = false;
                break;
            }
            from = 0;
            to -= cycle;
        }
        cycleTime_ = std::min(to, cycle);
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(Painter& painter, const RenderView& view) {
    if (particles_.empty() || painter.drawsNothing()) return;
    Vector2 aspect{1, 1};
    if (sprite && sprite->pixelSize.x > 0 && sprite->pixelSize.y > 0)
        aspect = {1, sprite->pixelSize.y / sprite->pixelSize.x};
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    float largest = 0;
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        float size = p.size * Mathf::LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, t);
        Color k = Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t);
        Color color{startColor.r * k.r, startColor.g * k.g, startColor.b * k.b, startColor.a * k.a};
        if (size <= 0 || color.a <= 0) continue;
        Vector2 centre = view.ToScreen(p.position);
        Vector2 half = Vector2{aspect.x, aspect.y} * (size * view.pixelsPerUnit * 0.5f);
        largest = std::max(largest, half.x * 2);
        int base = static_cast<int>(vertices.size());
        vertices.push_back({{centre.x - half.x, centre.y - half.y}, color, {0, 0}});
        vertices.push_back({{centre.x + half.x, centre.y - half.y}, color, {1, 0}});
        vertices.push_back({{centre.x + half.x, centre.y + half.y}, color, {1, 1}});
        vertices.push_back({{centre.x - half.x, centre.y + half.y}, color, {0, 1}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (vertices.empty()) return;
    painter.DrawTriangles(sprite.get(), {largest, largest * aspect.y}, vertices, indices);
}

}  // namespace engine
