#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

/// The objects of the loaded scenes in listing (creation) order, and their lifetime.
/// There is one world per `Engine`; the free functions below act on the current one.
class World {
public:
    World();
    ~World();

    GameObject* Create(std::string name, Transform* parent = nullptr);
    /// Runs hooks and marks dead now; memory goes in `Purge` at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyAfter(GameObject& object, float seconds);
    void DontDestroyOnLoad(GameObject& object);

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// Living behaviours in creation order.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

    /// The behaviours the Update, FixedUpdate and LateUpdate passes visit: those whose class
    /// has its own hook, in creation order (dead ones until the end of the frame).
    const std::vector<Behaviour*>& updaters() const { return updaters_; }
    const std::vector<Behaviour*>& fixedUpdaters() const { return fixedUpdaters_; }
    const std::vector<Behaviour*>& lateUpdaters() const { return lateUpdaters_; }

    GameObject* FindByName(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::vector<GameObject*> roots() const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    /// Every living behaviour of type T (a subclass counts), in creation order, active or not.
    /// Cached until a behaviour is added or destroyed: systems call it every frame for free.
    /// The list stays valid until the next call after such a change.
    template <class T>
    const std::vector<T*>& BehavioursOfType() {
        auto& cache = Keyed<TypedCache<T>>(typeCache_, typeid(T));
        if (cache.version != version_ || !cache.built) {
            cache.items.clear();
            for (Behaviour* b : behaviours_)
                if (b->alive())
                    if (auto* t = dynamic_cast<T*>(b)) cache.items.push_back(t);
            cache.version = version_;
            cache.built = true;
        }
        return cache.items;
    }

    // Frame phases, called by the engine.
    void RunPendingStarts();
    void RunUpdates();
    void RunFixedUpdates();
    void RunLateUpdates();
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    void RunTimedDestroys(double now);
    /// Frees what was destroyed.
    void Purge();
    /// Destroys every root object not kept across loads (a scene change).
    void DestroySceneObjects();
    /// Destroys everything.
    void Clear();

    // Bookkeeping used by game objects.
    void Register(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    /// Counts changes that can change what a search by tag, type or activity finds: objects
    /// made, destroyed, (de)activated or retagged, behaviours added, destroyed or (dis)abled.
    /// A search keeps its answer while this stays the same.
    uint64_t findVersion() const { return findVersion_; }
    void NoteFindChange() { ++findVersion_; }
    /// A value of type T kept by this world (made on first use, gone with the world): caches
    /// of other systems live here, so a new world never sees an old one's.
    template <class T>
    T& Slot() {
        return Keyed<T>(slots_, typeid(T));
    }
    /// True the first time a content fault of that key is seen by this engine (log it once).
    bool FirstReport(std::string key) { return reported_.insert(std::move(key)).second; }

private:
    void Collect(GameObject& object, std::vector<GameObject*>& out);
    static void RunPass(const std::vector<Behaviour*>& list, void (Behaviour::*hook)());

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    // The behaviours whose class has its own Update / FixedUpdate / LateUpdate, in creation
    // order: the passes skip the many that only wake, start or answer messages.
    std::vector<Behaviour*> updaters_, fixedUpdaters_, lateUpdaters_;
    std::vector<Ref<Behaviour>> pendingStarts_;
    struct TimedDestroy {
        Ref<GameObject> object;
        double when;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::set<std::string> reported_;
    template <class T>
    struct TypedCache {
        uint64_t version = 0;
        bool built = false;
        std::vector<T*> items;
    };
    // Values by type, few enough to search in a row: a hash of a type_index hashes its name.
    struct TypeKeyed {
        const std::type_info* type;
        std::shared_ptr<void> value;
    };
    /// The value kept for `type`, or null. Compares type_info addresses first, then names.
    static void* FindKeyed(const std::vector<TypeKeyed>& values, const std::type_info& type);
    /// The value of type V kept for `type`, made on first use.
    template <class V>
    static V& Keyed(std::vector<TypeKeyed>& values, const std::type_info& type) {
        if (void* found = FindKeyed(values, type)) return *static_cast<V*>(found);
        auto made = std::make_shared<V>();  // may itself add values: no reference held over it
        V& value = *made;
        values.push_back({&type, std::move(made)});
        return value;
    }
    std::vector<TypeKeyed> typeCache_;
    std::vector<TypeKeyed> slots_;
    uint64_t version_ = 0;  // counts additions and destructions of behaviours
    uint64_t findVersion_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
