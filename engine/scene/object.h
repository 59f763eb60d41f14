#pragma once

#include <memory>

namespace engine {

class Object;

/// Shared by an object and every `Ref` to it; `alive` drops the moment the object is destroyed.
struct Life {
    Object* object = nullptr;
    bool alive = true;
};

/// Base of everything that lives in a scene (game objects and components).
class Object {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False from the moment the object is destroyed.
    bool alive() const { return alive_; }
    const std::shared_ptr<Life>& life() const { return life_; }

protected:
    Object() : life_(std::make_shared<Life>(Life{this, true})) {}
    void Kill() {
        life_->alive = false;
        alive_ = false;
    }

private:
    std::shared_ptr<Life> life_;
    // A copy of `life_->alive` in the object itself: the frame loop asks every behaviour.
    bool alive_ = true;
};

}  // namespace engine
