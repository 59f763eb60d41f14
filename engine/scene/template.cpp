/*
 * Turns parsed JSON into live object trees and registers the loaders that parse template and scene
 * files. A builder makes one pass over the JSON, creating objects with their components while
 * hooks are held back, and queues references that cannot be resolved yet. A second pass runs the
 * queue, works out which objects are active and wakes them. Both passes share the builder's lists,
 * so one builder serves one batch, and the second pass must run before it goes out of scope. Bad
 * input is logged and skipped, so one faulty entry does not stop its siblings.
 */
#include "engine/scene/template.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/component_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace engine {

// Returns a reference, so the fallback is a static empty string that outlives the call. Otherwise
// the reference points into `root` and holds only while that JSON is unchanged.
const std::string& Template::name() const {
    static const std::string none;
    auto it = root.find("name");
    return it != root.end() && it->is_string() ? it->get_ref<const std::string&>() : none;
}

/// Builds object trees from JSON. Hooks wait until the whole batch exists and its references
/// are resolved.
class Instantiator {
public:
    explicit Instantiator(std::string source) : source_(std::move(source)) {
        expanding_.push_back(source_);
    }

    // Every null return comes before `Create`, so a null result means no object was made for this
    // entry and the caller has nothing to undo.
    GameObject* Build(const nlohmann::json& j, Transform* parent) {
        if (!j.is_object()) {
            Log::Error(source_ + ": an object entry is not a JSON object");
            return nullptr;
        }
        if (auto it = j.find("template"); it != j.end()) {
            // The source is the first entry of the list, so 16 templates can be open at once: a
            // seventeenth finds size 17 > 16 and is refused.
            if (expanding_.size() > kMaxTemplateDepth || !it->is_string()) {
                Log::Error(source_ + ": template reference too deep or not a path");
                return nullptr;
            }
            const std::string path = it->get<std::string>();
            // A template inside itself would expand until the depth limit, its copies
            // multiplying at every level.
            if (std::find(expanding_.begin(), expanding_.end(), path) != expanding_.end()) {
                Log::Error(source_ + ": template '" + path + "' is named inside itself; skipped");
                return nullptr;
            }
            auto nested = Resources::Load<Template>(path);
            if (!nested) {
                Log::Error(source_ + ": template '" + path + "' not found");
                return nullptr;
            }
            expanding_.push_back(path);
            // Merge drops the entry's own "template" key but keeps one found in the nested root,
            // so a template based on another is expanded by the next Build. The path stays on the
            // list while the children are built, which is how indirect loops are found.
            GameObject* object = Build(Merge(nested->root, j), parent);
            expanding_.pop_back();
            return object;
        }
        // Roots are at level 0, so levels 0 to 255 are built and level 256 is refused. Expanding a
        // template does not add a level.
        if (nesting_ >= kMaxNesting) {
            if (!nestingReported_)
                Log::Error(source_ + ": objects nested more than " + std::to_string(kMaxNesting) +
                           " deep; the deeper ones are skipped");
            nestingReported_ = true;
            return nullptr;
        }
        std::string name = "GameObject";
        auto nameIt = j.find("name");
        if (nameIt != j.end() && nameIt->is_string()) name = nameIt->get<std::string>();
        World& world = Engine::current().world();
        GameObject* object = world.Create(name, parent);
        // Must be set before any component is attached, or hooks would run on a half-built tree.
        object->building_ = true;
        built_.push_back(object);
        // Reported only now because the log line needs the object, which already carries the
        // default name.
        if (nameIt != j.end() && !nameIt->is_string())
            Fault(*object, "name", *nameIt, "is not a string; the object is named GameObject");
        if (auto it = j.find("tag"); it != j.end()) {
            if (it->is_string())
                object->setTag(it->get<std::string>());
            else
                Fault(*object, "tag", *it, "is not a string; ignored");
        }
        if (auto it = j.find("layer"); it != j.end()) ReadLayer(*it, *object);
        if (auto it = j.find("active"); it != j.end()) {
            // Written directly instead of through `SetActive`, which would run hooks now. Finish
            // derives the activity in the hierarchy from this flag.
            if (it->is_boolean())
                object->activeSelf_ = it->get<bool>();
            else
                Fault(*object, "active", *it, "is not true or false; ignored");
        }
        if (auto it = j.find("transform"); it != j.end()) {
            if (it->is_object())
                ReadTransform(*it, *object);
            else
                Fault(*object, "transform", *it, "is not an object; ignored");
        }
        if (auto it = j.find("components"); it != j.end()) {
            if (it->is_array())
                for (auto& c : *it) AddComponent(c, *object);
            else
                Fault(*object, "components", *it, "is not a list; ignored");
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (it->is_array()) {
                ++nesting_;
                // A child that yields null has already been logged, so the result is ignored and
                // the next child is built.
                for (auto& child : *it) Build(child, &object->transform());
                --nesting_;
            } else {
                Fault(*object, "children", *it, "is not a list; ignored");
            }
        }
        return object;
    }

    /// Resolves references, then wakes every object that is active in the hierarchy.
    void Finish(GameObject* root) {
        // Runs once the whole batch exists, so a component can refer to an object listed after its
        // own. It also comes before any Awake, so hooks find their references filled in.
        for (auto& resolve : deferred_) resolve();
        deferred_.clear();
        // One pass is enough because `built_` lists parents before their children. With an
        // inactive parent P and a child C whose own flag is true, P is set to false first and C
        // then reads that false. A parent from outside the batch already has its final value.
        for (GameObject* o : built_) {
            Transform* parent = o->transform().parent();
            bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
            o->activeInHierarchy_ = parentActive && o->activeSelf_;
        }
        if (Engine::exists()) Engine::current().world().NoteFindChange();
        // Cleared on the whole batch before the first hook runs, since a hook may reach other
        // objects of the batch and they must no longer count as being built.
        for (GameObject* o : built_) o->building_ = false;
        (void)root;
        // An earlier hook may have destroyed or deactivated a later object, so both states are
        // read again just before each wake-up.
        for (GameObject* o : built_)
            if (o->alive() && o->activeInHierarchy()) o->Activate();
    }

    void SetRoots(std::vector<GameObject*> roots) { roots_ = std::move(roots); }
    const std::vector<GameObject*>& built() const { return built_; }

private:
    // Templates naming templates: deeper than this is a loop.
    static constexpr size_t kMaxTemplateDepth = 16;
    // Far beyond any real tree; keeps a hostile file from exhausting the stack.
    static constexpr int kMaxNesting = 256;
    // The source and the templates being expanded, outermost first.
    std::vector<std::string> expanding_;

    /// One log line for a key of an object that has the wrong kind of value.
    void Fault(const GameObject& object, std::string_view key, const nlohmann::json& value,
               std::string_view what) const {
        Log::Error(source_ + ": object '" + object.name() + "': \"" + std::string(key) + "\" " +
                   ShowJson(value) + " " + std::string(what));
    }

    void ReadLayer(const nlohmann::json& j, GameObject& object) {
        int layer = -1;
        if (j.is_string()) {
            layer = Layers::NameToLayer(j.get<std::string>());
            if (layer < 0) {
                Log::Error(source_ + ": object '" + object.name() + "': unknown layer '" +
                           j.get<std::string>() + "'");
                return;
            }
        } else if (!j.is_number_integer() || !NumberAs(j, layer) || layer < 0 || layer > 31) {
            Fault(object, "layer", j, "is not a layer number 0..31 or name; ignored");
            return;
        }
        object.setLayer(layer);
    }

    class Context : public ReadContext {
    public:
        Context(Instantiator& owner, GameObject& self) : owner_(owner), self_(self) {}
        const std::string& source() const override { return owner_.source_; }
        GameObject& self() const override { return self_; }
        // Only queues the call; Finish runs it. What it captures must still be valid then, which
        // is why component contexts are kept in `contexts_`.
        void Defer(std::function<void()> resolve) override {
            owner_.deferred_.push_back(std::move(resolve));
        }
        // Searches from near to far, and the first hit wins: the object itself, below it, below
        // its root, the scene's roots by name, its own root by name, then the whole world. A name
        // close to the object therefore hides the same name elsewhere.
        GameObject* Resolve(std::string_view path) const override {
            if (path.empty() || path == ".") return &self_;
            if (Transform* t = self_.transform().Find(path)) return &t->gameObject();
            Transform& root = self_.transform().root();
            if (Transform* t = root.Find(path)) return &t->gameObject();
            // Splits off the root's name: "Ship/Engine/Fan" gives "Ship" and "Engine/Fan", while
            // plain "Ship" leaves `rest` empty and means the root itself.
            std::string_view first = path.substr(0, path.find('/'));
            std::string_view rest =
                first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};
            // Roots may share a name, so a root without the rest of the path does not end the
            // search. The list is filled only for scenes; for a single template this loop does
            // nothing.
            for (GameObject* r : owner_.roots_) {
                if (r->name() != first) continue;
                Transform* t = rest.empty() ? &r->transform() : r->transform().Find(rest);
                if (t) return &t->gameObject();
            }
            if (root.gameObject().name() == first) {
                Transform* t = rest.empty() ? &root : root.Find(rest);
                if (t) return &t->gameObject();
            }
            return Engine::current().world().FindByName(path);
        }

    private:
        Instantiator& owner_;
        GameObject& self_;
    };

    // Lays an entry over a template's root. `base` is taken by value because the loaded template
    // is shared and must stay unchanged for its next use.
    static nlohmann::json Merge(nlohmann::json base, const nlohmann::json& over) {
        for (auto& [key, value] : over.items()) {
            if (key == "template") continue;
            if (key == "transform" && base.contains("transform") && value.is_object()) {
                // Patched key by key: an entry giving only "position" keeps the template's
                // rotation and scale. A null value in the patch removes that key.
                base["transform"].merge_patch(value);
            } else if (key == "components" && value.is_array()) {
                nlohmann::json& comps = base["components"];
                if (!comps.is_array()) comps = nlohmann::json::array();
                // Indices already patched, so that two entries of one type reach two different
                // components: with two colliders on each side, the first patches index 0 and the
                // second index 1.
                std::set<size_t> used;
                for (auto& oc : value) {
                    bool merged = false;
                    const std::string type = TypeName(oc);
                    for (size_t i = 0; i < comps.size() && !type.empty(); ++i) {
                        if (used.count(i) || TypeName(comps[i]) != type) continue;
                        comps[i].merge_patch(oc);
                        used.insert(i);
                        merged = true;
                        break;
                    }
                    if (!merged) comps.push_back(oc);
                }
            } else if (key == "children" && value.is_array()) {
                nlohmann::json& children = base["children"];
                if (!children.is_array()) children = nlohmann::json::array();
                // Children are appended and never matched by name, so an entry can add to a
                // template's children but not alter them.
                for (auto& c : value) children.push_back(c);
            } else {
                base[key] = value;
            }
        }
        return base;
    }

    /// The "type" of a component entry; empty when it has none that is a name.
    static std::string TypeName(const nlohmann::json& component) {
        if (!component.is_object()) return {};
        auto it = component.find("type");
        return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    void ReadTransform(const nlohmann::json& j, GameObject& object) {
        // A local context is enough as long as reading plain numbers and vectors defers nothing; a
        // deferred call would outlive it.
        Context ctx(*this, object);
        Transform& t = object.transform();
        Vector3 v;
        if (auto it = j.find("position"); it != j.end() && ReadValue(*it, v, ctx, "position"))
            t.setLocalPosition(v);
        float f = 0;
        if (auto it = j.find("rotation"); it != j.end()) {
            if (it->is_number()) {
                if (ReadValue(*it, f, ctx, "rotation")) t.setLocalEulerZ(f);
            } else if (ReadValue(*it, v, ctx, "rotation")) {
                // Only the z angle of a list is used, so [0, 0, 90] and the plain number 90 give
                // the same rotation.
                t.setLocalEulerZ(v.z);
            }
        }
        if (auto it = j.find("scale"); it != j.end()) {
            if (it->is_number()) {
                if (ReadValue(*it, f, ctx, "scale")) t.setLocalScale(Vector3(f, f, f));
            } else if (ReadValue(*it, v, ctx, "scale")) {
                // A two-element scale leaves z at 1, so [2, 3] becomes (2, 3, 1), whereas the
                // plain number 2 scales all three axes.
                t.setLocalScale(it->is_array() && it->size() == 2 ? Vector3(v.x, v.y, 1) : v);
            }
        }
    }

    void AddComponent(const nlohmann::json& j, GameObject& object) {
        if (!j.is_object()) {
            Log::Error(source_ + ": object '" + object.name() + "': a component entry " +
                       ShowJson(j) + " is not a JSON object; skipped");
            return;
        }
        if (auto it = j.find("type"); it != j.end() && !it->is_string()) {
            Fault(object, "type", *it, "is not a component type name; skipped");
            return;
        }
        std::string typeName = TypeName(j);
        const ComponentType* type = ComponentTypes::Find(typeName);
        if (!type || !type->create) {
            // The key joins source and type, so a type missing from many objects of one file is
            // meant to be logged once, not for each object.
            if (Engine::current().world().FirstReport(source_ + "|" + typeName))
                Log::Error(source_ + ": unknown component type '" + typeName + "' on object '" +
                           object.name() + "'; skipped");
            return;
        }
        std::unique_ptr<Component> component = type->create();
        Component* raw = component.get();
        // Attached before its fields are read, so the component already belongs to its object.
        // Ownership moves to the object, and `raw` stays valid.
        object.Attach(std::move(component));
        if (auto it = j.find("enabled"); it != j.end()) {
            auto* b = dynamic_cast<Behaviour*>(raw);
            // Set directly, before Finish wakes the object. On a component that is not a
            // `Behaviour` the key is passed over without a log line.
            if (b && it->is_boolean())
                b->enabled_ = it->get<bool>();
            else if (b)
                Fault(object, "enabled", *it, "is not true or false; ignored");
        }
        // The context outlives this call: deferred references keep a pointer to it.
        contexts_.push_back(std::make_unique<Context>(*this, object));
        type->Read(*raw, j, *contexts_.back());
    }

    std::string source_;
    std::vector<GameObject*> built_;
    std::vector<GameObject*> roots_;
    std::vector<std::function<void()>> deferred_;
    // Held by pointer so that each context keeps its address while the vector grows.
    std::vector<std::unique_ptr<Context>> contexts_;
    int nesting_ = 0;  // levels of "children" entered
    bool nestingReported_ = false;
};

Ref<GameObject> Instantiate(const Template& original, Transform* parent) {
    Instantiator builder(original.path);
    GameObject* root = builder.Build(original.root, parent);
    if (!root) return nullptr;
    // Renamed before Finish, so deferred references and Awake already see the name with "(Clone)".
    root->setName(root->name() + "(Clone)");
    builder.Finish(root);
    return Ref<GameObject>(root);
}

Ref<GameObject> Instantiate(const Template& original, Vector3 position, Transform* parent) {
    Instantiator builder(original.path);
    GameObject* root = builder.Build(original.root, parent);
    if (!root) return nullptr;
    root->setName(root->name() + "(Clone)");
    // Comes after Build, so it replaces the position from the template's "transform", and before
    // Finish, so Awake sees the object in its place.
    root->transform().setPosition(position);
    builder.Finish(root);
    return Ref<GameObject>(root);
}

std::vector<GameObject*> BuildScene(const SceneAsset& scene) {
    Instantiator builder("Scenes/" + scene.name);
    std::vector<GameObject*> roots;
    if (scene.objects.is_array()) {
        // Roots first, so that references between them resolve by name.
        for (auto& j : scene.objects)
            if (GameObject* o = builder.Build(j, nullptr)) roots.push_back(o);
    }
    // Must come before Finish, whose deferred references search this list. It is passed as a copy
    // because the roots are also returned.
    builder.SetRoots(roots);
    builder.Finish(nullptr);
    return roots;
}

void RegisterTemplateKinds() {
    Resources::RegisterKind<Template>(
        "GameObject", {".prefab.json"}, [](const AssetFile& f) -> std::shared_ptr<Template> {
            // With exceptions turned off, a syntax error gives a discarded value, which is tested
            // below, instead of a throw.
            auto j = nlohmann::json::parse(f.bytes, nullptr, false);
            if (j.is_discarded() || !j.is_object()) {
                Log::Error("template " + f.path + ": not a valid JSON object");
                return nullptr;
            }
            return std::make_shared<Template>(Template{f.path, std::move(j)});
        });
    Resources::RegisterKind<SceneAsset>(
        "Scene", {".scene.json"}, [](const AssetFile& f) -> std::shared_ptr<SceneAsset> {
            auto j = nlohmann::json::parse(f.bytes, nullptr, false);
            if (j.is_discarded() || !j.is_object() || !j.contains("objects") ||
                !j["objects"].is_array()) {
                Log::Error("scene " + f.path +
                           ": not a valid scene file (needs an \"objects\" list)");
                return nullptr;
            }
            // Settings are optional: when missing or of the wrong kind they become an empty object
            // and the scene still loads, unlike a missing "objects" list.
            nlohmann::json settings = nlohmann::json::object();
            if (auto it = j.find("settings"); it != j.end()) {
                if (it->is_object())
                    settings = std::move(*it);
                else
                    Log::Error("scene " + f.path + ": \"settings\" " + ShowJson(*it) +
                               " is not an object; ignored");
            }
            // Keeps what follows the last slash: "Scenes/Main" gives "Main". Without a slash,
            // `npos + 1` wraps to 0 and the whole path is the name.
            std::string name = f.path.substr(f.path.rfind('/') + 1);
            return std::make_shared<SceneAsset>(
                SceneAsset{name, std::move(settings), std::move(j["objects"])});
        });
}

}  // namespace engine
