/*
 * Shared base for the physics tests: it builds objects with colliders and bodies, advances the
 * engine in fixed steps, and turns results into names that can be compared. Contacts go to the
 * journal through ContactLog, while query results pass through Names.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/physics/physics.h"

namespace engine::testing {

/// Writes every trigger contact its object gets to the journal as "label.Enter(other)".
class ContactLog : public Behaviour {
public:
    ContactLog() = default;
    explicit ContactLog(std::string label) : label(std::move(label)) {}
    // Names the other object but marks itself with its label, so two logs on one object can be
    // told apart.
    void OnTriggerEnter2D(Collider2D& other) override {
        Journal().push_back(label + ".Enter(" + other.gameObject().name() + ")");
    }
    std::string label;
};

class PhysicsTest : public EngineTest {
protected:
    static GameObject* Circle(std::string name, Vector2 at, float radius, int layer = 0,
                              Transform* parent = nullptr) {
        // `at` is a local position: under a parent, the world position also depends on the
        // parent's transform.
        GameObject* o = CreateGameObject(std::move(name), parent);
        o->setLayer(layer);
        o->transform().setLocalPosition(at);
        o->AddComponent<CircleCollider2D>()->radius = radius;
        return o;
    }
    static GameObject* Box(std::string name, Vector2 at, Vector2 size, int layer = 0) {
        GameObject* o = CreateGameObject(std::move(name));
        o->setLayer(layer);
        o->transform().setLocalPosition(at);
        o->AddComponent<BoxCollider2D>()->size = size;
        return o;
    }
    /// A ball flying at `velocity` with no gravity.
    static Rigidbody2D* Fly(GameObject* o, Vector2 velocity) {
        // The body is returned so that a test can change its velocity or switch it off in
        // mid-flight.
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->velocity = velocity;
        return rb;
    }
    // Keeps the order of the results, so comparing the names also checks the order. An object
    // found through two colliders is listed twice.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (Collider2D* c : found) out.push_back(c->gameObject().name());
        return out;
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->gameObject().name());
        return out;
    }
    /// Physics steps of 0.02 s, one per frame.
    void Steps(int n) { engine.Run(n, 0.02f); }
};

}  // namespace engine::testing
