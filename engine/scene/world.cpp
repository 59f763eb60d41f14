/*
 * Owns the game objects and drives their behaviours through the frame. Destruction has two stages:
 * Destroy runs the closing hooks and marks things dead at once, while Purge later frees the
 * memory, so raw pointers held by a running pass stay valid until then. Passes, searches and
 * caches therefore have to skip dead entries themselves. Registered behaviours are sorted into one
 * list per update hook, and two counters tell caches when their answers are stale.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/time/coroutine.h"

namespace engine {
namespace {

// Killed components stay in the object's list until Purge, so they are filtered out here.
template <class F>
void ForEachBehaviour(GameObject& object, F&& f) {
    for (auto& c : object.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->alive()) f(*b);
}

using Hook = void (Behaviour::*)();
using HookFunction = void (*)(Behaviour*);

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
// g++ resolves a member function, bound to an object or named, to the function it calls.
const HookFunction kEmptyUpdate = reinterpret_cast<HookFunction>(&Behaviour::Update);
const HookFunction kEmptyFixedUpdate = reinterpret_cast<HookFunction>(&Behaviour::FixedUpdate);
const HookFunction kEmptyLateUpdate = reinterpret_cast<HookFunction>(&Behaviour::LateUpdate);

/// True when the behaviour's class replaces the engine's empty `hook`.
bool Overrides(Behaviour& behaviour, Hook hook, HookFunction empty) {
    // Binding the hook to the object picks the function its real class would run; if that is the
    // base class's empty one, nothing was overridden.
    return reinterpret_cast<HookFunction>(behaviour.*hook) != empty;
}
#pragma GCC diagnostic pop
#else
// Another compiler: every behaviour is visited, as if it had its own hooks.
const HookFunction kEmptyUpdate = nullptr;
const HookFunction kEmptyFixedUpdate = nullptr;
const HookFunction kEmptyLateUpdate = nullptr;
// Ignores its arguments, so the null constants above are never compared.
bool Overrides(Behaviour&, Hook, HookFunction) {
    return true;
}
#endif

}  // namespace

/// Runs `hook` on the behaviours of `list` that are started and active, in order. Behaviours
/// added during the pass wait for the next frame.
void World::RunPass(const std::vector<Behaviour*>& list, Hook hook) {
    // Hooks may append to this list and make it reallocate, so the loop uses an index and a count
    // taken beforehand instead of iterators.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // The flags of the behaviour first; a dead one's object lives until the purge.
        if (b->started_ && b->enabled_ && b->gameObject_->activeInHierarchy() && b->alive())
            (b->*hook)();
    }
}

World::World() = default;

// The first loop compares addresses only, which is cheap and usually enough; the second compares
// the types themselves.
void* World::FindKeyed(const std::vector<TypeKeyed>& values, const std::type_info& type) {
    for (const TypeKeyed& v : values)
        if (v.type == &type) return v.value.get();
    // One type may have two type_info objects (one per shared library).
    for (const TypeKeyed& v : values)
        if (*v.type == type) return v.value.get();
    return nullptr;
}

World::~World() {
    Clear();
}

GameObject* World::Create(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    ++findVersion_;
    if (parent) {
        // Linked directly rather than through SetParent: a new object has no world place to keep,
        // so its local values simply apply under the parent.
        raw->transform_->parent_ = parent;
        raw->transform_->Touch();
        parent->children_.push_back(raw->transform_.get());
        raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    }
    return raw;
}

// Lists a parent before its children, depth first, so the hooks in Destroy run from the top of the
// tree down.
void World::Collect(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

void World::Destroy(GameObject& object) {
    // A hook that destroys the same object again, or one below it, ends here because the whole
    // subtree is marked before the first hook runs.
    if (!object.alive() || object.destroying_) return;
    std::vector<GameObject*> subtree;
    Collect(object, subtree);
    for (GameObject* o : subtree) o->destroying_ = true;
    Coroutines& coroutines = Engine::current().coroutines();
    // Every OnDisable in the subtree runs before the first OnDestroy, and nothing is marked dead
    // until both rounds are over, so hooks still find their neighbours alive.
    for (GameObject* o : subtree) {
        ForEachBehaviour(*o, [&](Behaviour& b) {
            coroutines.StopAll(b);
            if (b.enabledCalled_) {
                // Cleared before the call, so a hook that leads back here cannot get a second
                // OnDisable.
                b.enabledCalled_ = false;
                b.OnDisable();
            }
        });
    }
    for (GameObject* o : subtree)
        ForEachBehaviour(*o, [&](Behaviour& b) {
            // A behaviour that never woke gets no OnDestroy.
            if (b.awoken_) b.OnDestroy();
        });
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) c->Kill();
        o->transform_->Kill();
        o->Kill();
        o->ForgetLookups();
    }
    // Off its parent it keeps its world place: a method still running on it may read it.
    Transform& t = *object.transform_;
    // Must be read while the parent is still attached. Only the top object is detached; those
    // below stay linked to it and so keep their world places too.
    const Vector3 position = t.position();
    const float angle = t.eulerZ();
    const Vector3 scale = t.lossyScale();
    t.DetachFromParent();
    t.setPosition(position);
    t.setLocalEulerZ(angle);
    t.setLocalScale(scale);
    // Without this flag Purge returns at once and the dead objects keep their memory.
    dirty_ = true;
    ++version_;
    ++findVersion_;
}

void World::Destroy(Component& component) {
    if (!component.alive()) return;
    // An object cannot exist without its transform, so destroying the transform destroys the whole
    // object.
    if (dynamic_cast<Transform*>(&component)) {
        Destroy(component.gameObject());
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        Engine::current().coroutines().StopAll(*b);
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        if (b->awoken_) b->OnDestroy();
    }
    component.Kill();
    component.gameObject().ForgetLookups();
    dirty_ = true;
    ++version_;
    ++findVersion_;
}

void World::DestroyAfter(GameObject& object, float seconds) {
    // The due time is absolute: a call at 10.0 with 2.5 seconds is due at 12.5. RunTimedDestroys
    // must be given the same clock.
    timedDestroys_.push_back({Ref<GameObject>(object), Time::timeAsDouble() + seconds});
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The flag goes on the root because DestroySceneObjects looks at roots only.
    object.transform().root().gameObject().dontDestroyOnLoad_ = true;
}

GameObject* World::FindByName(std::string_view nameOrPath) const {
    if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        // "/a/b/c" looks for a root named a, then for "b/c" below it. If that path is missing or
        // inactive, the next root with the same name is tried.
        for (auto& o : objects_) {
            if (!o->alive() || o->transform().parent() || o->name() != rootName) continue;
            Transform* t = o->transform().Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    for (auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->name() == nameOrPath) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

// Returns a separate list, so callers can destroy objects while walking it.
std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->alive() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

void World::Register(Behaviour& behaviour) {
    behaviours_.push_back(&behaviour);
    // The test is made once here, so a frame pass does not visit behaviours that lack the hook.
    if (Overrides(behaviour, &Behaviour::Update, kEmptyUpdate)) updaters_.push_back(&behaviour);
    if (Overrides(behaviour, &Behaviour::FixedUpdate, kEmptyFixedUpdate))
        fixedUpdaters_.push_back(&behaviour);
    if (Overrides(behaviour, &Behaviour::LateUpdate, kEmptyLateUpdate))
        lateUpdaters_.push_back(&behaviour);
    ++version_;
    ++findVersion_;
}

void World::QueueStart(Behaviour& behaviour) {
    // The pending flag keeps a behaviour from being queued twice before its Start.
    if (behaviour.started_ || behaviour.startPending_) return;
    behaviour.startPending_ = true;
    pendingStarts_.push_back(Ref<Behaviour>(behaviour));
}

void World::RunPendingStarts() {
    std::vector<Ref<Behaviour>> pending;
    // Swapping the queue out lets a Start hook queue more behaviours without disturbing this loop;
    // those wait for the next call.
    pending.swap(pendingStarts_);
    for (auto& ref : pending) {
        Behaviour* b = ref.get();
        if (!b) continue;
        // Cleared even when the behaviour is inactive and gets skipped, so that QueueStart will
        // accept it again.
        b->startPending_ = false;
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->Start();
    }
}

void World::RunUpdates() {
    RunPass(updaters_, &Behaviour::Update);
}

void World::RunFixedUpdates() {
    RunPass(fixedUpdaters_, &Behaviour::FixedUpdate);
}

void World::RunLateUpdates() {
    RunPass(lateUpdaters_, &Behaviour::LateUpdate);
}

void World::ApplicationPause(bool paused) {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Unlike the update passes, this does not require that Start has run.
        if (b->alive() && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
    }
}

void World::ApplicationQuit() {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->alive() && b->isActiveAndEnabled()) b->OnApplicationQuit();
    }
}

void World::RunTimedDestroys(double now) {
    if (timedDestroys_.empty()) return;
    std::vector<TimedDestroy> due;
    // Due entries are moved out first because the hooks run by Destroy may call DestroyAfter and
    // change this list. Entries whose object is already gone are dropped.
    std::erase_if(timedDestroys_, [&](const TimedDestroy& d) {
        if (!d.object) return true;
        if (d.when > now) return false;
        due.push_back(d);
        return true;
    });
    for (auto& d : due)
        if (GameObject* o = d.object.get()) Destroy(*o);
}

void World::Purge() {
    if (!dirty_) return;
    dirty_ = false;
    auto dead = [](Behaviour* b) { return !b->alive(); };
    // The behaviour lists hold plain pointers and the test reads through them, so they must be
    // cleaned before the components are freed below.
    std::erase_if(behaviours_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    ++version_;
    for (auto& o : objects_) {
        if (!o->alive()) continue;
        // Cached lookups are dropped only when a component was really removed, since they could
        // still point to it.
        if (std::erase_if(o->components_,
                          [](const std::unique_ptr<Component>& c) { return !c->alive(); }))
            o->ForgetLookups();
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
}

// Walks the roots that exist at the start; objects made by hooks during the loop are not visited.
void World::DestroySceneObjects() {
    // No purge here: a scene may be loaded from inside an Update, whose object must live on
    // until the end of the frame.
    for (GameObject* root : roots())
        if (!root->dontDestroyOnLoad()) Destroy(*root);
}

void World::Clear() {
    // Objects marked to survive a scene change are destroyed here too. Destroy uses the current
    // engine's coroutines, so that engine must still be reachable while objects remain.
    for (GameObject* root : roots()) Destroy(*root);
    dirty_ = true;
    Purge();
    pendingStarts_.clear();
    timedDestroys_.clear();
}

}  // namespace engine
