#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

/// A scene object: name, tag, layer (0-31), active flag, a transform, components and children.
/// Made with `CreateGameObject` or `Instantiate`; owned by the scene, destroyed with `Destroy`.
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer & 31; }

    Transform& transform() const { return *transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object; the hooks of every object whose activity in the
    /// hierarchy changes run (OnEnable/OnDisable), and deactivation ends their coroutines.
    void SetActive(bool active);

    /// Adds a component; on an active object its `Awake` and `OnEnable` run at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    /// The first living component of type T (a subclass counts; the transform for a base of
    /// `Transform`), or null. Answers are remembered until the object's components change.
    template <class T>
    T* GetComponent() const {
        using Plain = std::remove_cv_t<T>;
        if constexpr (std::is_base_of_v<Plain, Transform>) {
            return transform_.get();
        } else {
            return static_cast<Plain*>(Look<Plain>().first);
        }
    }
    /// Every living component of type T (a subclass counts) in the order added; never the
    /// transform.
    template <class T>
    std::vector<T*> GetComponents() const {
        using Plain = std::remove_cv_t<T>;
        if constexpr (!std::is_base_of_v<Plain, Transform>) {
            // Most objects hold none or one of a type: the remembered answer is the list.
            const Lookup& lookup = Look<Plain>();
            if (!lookup.several) {
                if (!lookup.first) return {};
                return {static_cast<Plain*>(lookup.first)};
            }
        }
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<Plain*>(c.get()); t && c->alive()) out.push_back(t);
        return out;
    }
    /// Searches this object, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_.get(); t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    /// Every component except the transform, in the order added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls the method registered under `message` on every component that has one.
    /// Returns false when no component answered.
    bool SendMessage(std::string_view message);

    /// Marks this object's root to survive scene loads.
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

private:
    friend class World;
    friend class Transform;
    friend class Behaviour;
    friend class Instantiator;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    // What the living components hold of one type: the first, and whether there are more.
    struct Lookup {
        const std::type_info* type = nullptr;  // null: a free entry
        void* first = nullptr;
        bool several = false;
    };
    template <class T>
    const Lookup& Look() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& lookup : lookups_)
            if (lookup.type == type) return lookup;
        return LookUp<T>(type);
    }
    // Out of line: the search above is what runs nearly every time.
    template <class T>
    [[gnu::noinline]] const Lookup& LookUp(const std::type_info* type) const {
        const size_t slot = nextLookup_;
        nextLookup_ = static_cast<uint8_t>((slot + 1) % kLookups);
        Lookup& fresh = lookups_[slot];
        fresh = {type, nullptr, false};
        for (auto& c : components_) {
            if (!c->alive()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (fresh.first) {
                    fresh.several = true;
                    break;
                }
                fresh.first = t;
            }
        }
        return fresh;
    }
    /// Drops the remembered answers of `GetComponent`: called whenever a component is added,
    /// destroyed or removed.
    void ForgetLookups() {
        lookups_ = {};
        nextLookup_ = 0;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        if constexpr (std::is_base_of_v<T, Transform>) {
            if (auto* t = dynamic_cast<T*>(transform_.get())) out.push_back(t);
        }
        for (Transform* child : transform_->children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    // Recomputes activity below a changed object and runs the enable/disable hooks.
    void RefreshActivity(bool parentActive);
    void Activate();
    void Deactivate();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool building_ = false;  // inside Instantiate: hooks wait until the tree is complete
    bool destroying_ = false;
    bool dontDestroyOnLoad_ = false;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;

    // The last lookups by type (a null `first` is "none"): the systems ask the same objects
    // for the same few types every frame, and a failed dynamic_cast compares type names. A
    // type missing here (even one whose type_info has two addresses) is looked up afresh, so
    // the answers never depend on type_info being unique.
    static constexpr size_t kLookups = 6;
    mutable std::array<Lookup, kLookups> lookups_{};
    mutable uint8_t nextLookup_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
