/*
 * Checks the arguments of the static physics calls and passes them to the current PhysicsWorld.
 * Without a world the queries come back empty and nothing is logged; with one, bad arguments are
 * reported through Refuse and also give an empty answer. The single-result calls run the full
 * query and take its first element, so they rely on the order the world sorts into.
 */
#include "engine/physics/physics2d.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Lines beyond this are cut here: far past any playfield, and still exact in floats.
constexpr float kFarAway = 1e5f;

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Bad arguments from code: one log line per kind of fault, then an empty answer.
void Refuse(const std::string& what) {
    if (Engine::current().world().FirstReport("Physics2D: " + what))
        Log::Error("Physics2D: " + what);
}

// Matters because LayerMatrix wraps its indices: without this check layer 32 would quietly act on
// layer 0.
bool ValidLayers(int a, int b, const char* call) {
    if (a >= 0 && a < 32 && b >= 0 && b < 32) return true;
    Refuse(fmt::format("{}: layers {} and {} are not both within 0-31", call, a, b));
    return false;
}

}  // namespace

Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius,
                                                     uint32_t layerMask) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return {};
    // A radius of 0 is accepted; a negative one would turn the query box inside out.
    if (!Finite(point) || !std::isfinite(radius) || radius < 0) {
        Refuse(fmt::format("OverlapCircleAll: invalid circle at ({}, {}) of radius {}", point.x,
                           point.y, radius));
        return {};
    }
    return world->OverlapCircle(point, radius, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, uint32_t layerMask) {
    auto all = OverlapCircleAll(point, radius, layerMask);
    // First means lowest slot index, not nearest to the point.
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, uint32_t layerMask) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return {};
    if (!Finite(start) || !Finite(end)) {
        Refuse(fmt::format("LinecastAll: invalid line from ({}, {}) to ({}, {})", start.x, start.y,
                           end.x, end.y));
        return {};
    }
    return world->Linecast(start, end, layerMask);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, uint32_t layerMask) {
    auto all = LinecastAll(start, end, layerMask);
    // A miss gives a default hit, which converts to false and whose transform() is null.
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                uint32_t layerMask) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) return {};
    Vector2 dir = direction.normalized();
    // An infinite distance is allowed, being the default, and is cut below; NaN needs its own test
    // because NaN < 0 is false.
    if (!Finite(origin) || !Finite(direction) || dir == Vector2{} || std::isnan(distance) ||
        distance < 0) {
        Refuse(fmt::format("RaycastAll: invalid ray from ({}, {}) along ({}, {}) for {}", origin.x,
                           origin.y, direction.x, direction.y, distance));
        return {};
    }
    // The direction has unit length, so distances are in world units: along (3, 4) for 10 the line
    // ends at origin + (6, 8). Fractions refer to the cut line, so an unlimited ray that hits at
    // 50 units reports 50 / 1e5 = 0.0005.
    float length = std::min(distance, kFarAway);
    auto hits = world->Linecast(origin, origin + dir * length, layerMask);
    return hits;
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* world = PhysicsWorld::current();
    // False, the answer for a missing world or bad layers, reads the same as "these layers meet".
    if (!world || !ValidLayers(layer1, layer2, "GetIgnoreLayerCollision")) return false;
    return !world->layers().Meet(layer1, layer2);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world || !ValidLayers(layer1, layer2, "IgnoreLayerCollision")) return;
    world->layers().Set(layer1, layer2, !ignore);
}

}  // namespace engine
