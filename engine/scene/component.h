#pragma once

#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Coroutine;

/// A part attached to a game object. Made by `GameObject::AddComponent` or from content.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

/// A component with an `enabled` flag and the hooks the engine calls.
///
/// Order: `Awake` then `OnEnable` when the object first becomes active (also inside
/// `Instantiate`, after the whole tree exists); `Start` once before the first `Update`.
/// Disabled behaviours get no `Update`/`FixedUpdate`/`LateUpdate` but still get trigger callbacks.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// Among the behaviours of one object, lower wakes (and is enabled) first; equal ones keep
    /// their listing order. A behaviour that may remove its object before its neighbours wake
    /// (a duplicate guard) asks for a low one.
    virtual int wakeOrder() const { return 0; }

    /// Starts a coroutine on this behaviour; it runs at once up to its first wait. It ends when
    /// it returns, when stopped, or when this object is destroyed or deactivated.
    void StartCoroutine(Coroutine coroutine, std::string name = {});
    /// Stops every running coroutine of this behaviour started under that name.
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();
    /// True while a coroutine of that name runs on this behaviour.
    bool IsCoroutineRunning(std::string_view name) const;

private:
    friend class GameObject;
    friend class World;
    friend class Instantiator;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startPending_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
};

}  // namespace engine
