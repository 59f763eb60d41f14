/*
 * Runs the life cycle of an object's components. A change of activity enters through SetActive,
 * flows down the tree in RefreshActivity and reaches the hooks through Activate or Deactivate.
 * Attach and setEnabled call the same hooks for a single behaviour. All of them share two flags
 * per behaviour: awoken_ limits Awake to one call, and enabledCalled_ pairs each OnDisable with an
 * earlier OnEnable. While building_ is set, these hooks are held back.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/messages.h"
#include "engine/scene/world.h"
#include "engine/time/coroutine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    transform_ = std::make_unique<Transform>();
    transform_->gameObject_ = this;
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    ForgetLookups();
    auto* behaviour = dynamic_cast<Behaviour*>(raw);
    // Plain components, and behaviours attached without an engine, are only stored.
    if (!behaviour || !Engine::exists()) return;
    Engine::current().world().Register(*behaviour);
    if (activeInHierarchy_ && !building_) {
        behaviour->awoken_ = true;
        behaviour->Awake();
        // Awake may have destroyed or disabled this behaviour, or deactivated the object, so all
        // three are checked again.
        if (behaviour->alive() && behaviour->enabled_ && activeInHierarchy_) {
            behaviour->enabledCalled_ = true;
            behaviour->OnEnable();
            Engine::current().world().QueueStart(*behaviour);
        }
    }
}

void GameObject::setTag(std::string tag) {
    if (tag_ == tag) return;
    tag_ = std::move(tag);
    if (Engine::exists()) Engine::current().world().NoteFindChange();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_->parent();
    // A root has no parent to hold it back, so its own flag decides alone.
    RefreshActivity(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActivity(bool parentActive) {
    if (!alive()) return;
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        // Stored before the hooks run, so that a behaviour attached from inside one sees the new
        // state and is woken by Attach.
        activeInHierarchy_ = now;
        if (Engine::exists()) Engine::current().world().NoteFindChange();
        if (!building_) {
            if (now)
                Activate();
            else
                Deactivate();
        }
    }
    // Walks a copy, since hooks run in a child may change the list of children. An inactive child
    // stays inactive under an active parent, and so does its subtree.
    for (Transform* child : std::vector<Transform*>(transform_->children()))
        child->gameObject().RefreshActivity(activeInHierarchy_);
}

void GameObject::Activate() {
    World& world = Engine::current().world();
    // Awake every behaviour first, then enable: a behaviour's OnEnable may rely on its
    // neighbours having woken.
    std::vector<Behaviour*> behaviours;
    // Gathered into a separate list because a hook may attach components, which can reallocate
    // components_.
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->alive()) behaviours.push_back(b);
    // Wake orders 0, -10, 0 run as second, first, third.
    std::stable_sort(behaviours.begin(), behaviours.end(),
                     [](Behaviour* a, Behaviour* b) { return a->wakeOrder() < b->wakeOrder(); });
    for (Behaviour* b : behaviours) {
        // Checked at each turn, as an earlier Awake may destroy a neighbour or deactivate the
        // object. On a later activation awoken_ is already set, so only OnEnable runs again.
        if (!b->alive() || b->awoken_ || !activeInHierarchy_) continue;
        b->awoken_ = true;
        b->Awake();
    }
    for (Behaviour* b : behaviours) {
        if (!b->alive() || !b->enabled_ || b->enabledCalled_ || !activeInHierarchy_) continue;
        b->enabledCalled_ = true;
        b->OnEnable();
        world.QueueStart(*b);
    }
}

// Coroutines stop even on disabled behaviours, while OnDisable goes only to those whose OnEnable
// ran.
void GameObject::Deactivate() {
    Coroutines& coroutines = Engine::current().coroutines();
    for (auto& c : components_) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || !b->alive()) continue;
        coroutines.StopAll(*b);
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
        }
    }
}

bool GameObject::SendMessage(std::string_view message) {
    bool answered = false;
    // Goes by index and rereads the size, so a handler may add components, and those receive the
    // message too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->alive()) continue;
        if (Messages::Send(*c, message)) answered = true;
    }
    return answered;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && alive() && gameObject().activeInHierarchy();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Engine::exists()) Engine::current().world().NoteFindChange();
    // The new flag is already stored, so Activate will honour it once the object becomes active.
    if (!alive() || !Engine::exists() || gameObject().building_) return;
    // Keeps OnEnable from running ahead of Awake.
    if (!gameObject().activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        // Set before the call, so that a behaviour disabling itself inside OnEnable still gets its
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
        Engine::current().world().QueueStart(*this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Behaviour::StartCoroutine(Coroutine coroutine, std::string name) {
    Engine::current().coroutines().Start(*this, std::move(coroutine), std::move(name));
}

void Behaviour::StopCoroutine(std::string_view name) {
    Engine::current().coroutines().Stop(*this, name);
}

void Behaviour::StopAllCoroutines() {
    Engine::current().coroutines().StopAll(*this);
}

bool Behaviour::IsCoroutineRunning(std::string_view name) const {
    return Engine::current().coroutines().IsRunning(*this, name);
}

}  // namespace engine
