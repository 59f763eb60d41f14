/*
 * Keeps the current engine's table of component types and answers lookups by content name or by
 * C++ type. The entries found there create components, read their JSON fields and call their
 * methods by name. Fields and messages walk the base links in opposite directions: fields from
 * base to derived, messages from derived to base. The remaining functions serve the field readers
 * with fault lines, object references, colours and assets.
 */
#include "engine/scene/component_types.h"

#include <map>

#include "engine/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/messages.h"

namespace engine {
namespace {

ComponentTypeRegistry& registry() {
    return Engine::current().componentTypes();
}

}  // namespace

void ComponentType::Read(Component& component, const nlohmann::json& j, ReadContext& ctx) const {
    if (base) base->Read(component, j, ctx);
    if (readFields) readFields(component, j, ctx);
}

const std::function<void(Component&)>* ComponentType::FindMessage(std::string_view message) const {
    // The nearest type wins, so a message registered on a derived type hides its base's message of
    // the same name.
    for (const ComponentType* t = this; t; t = t->base) {
        auto it = t->messages.find(message);
        if (it != t->messages.end()) return &it->second;
    }
    return nullptr;
}

ComponentType& ComponentTypes::Insert(std::string name, std::type_index type) {
    ComponentTypeRegistry& r = registry();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) {
        auto entry = std::make_unique<ComponentType>();
        entry->name = name;
        it = r.byName.emplace(name, std::move(entry)).first;
    }
    // Registering again (the game's components once more in the same engine) refreshes the
    // entry in place, so base links held by other types stay valid.
    ComponentType& t = *it->second;
    // Links and messages are dropped because the builder adds them afresh; create and readFields
    // stay until Add assigns both.
    t.type = type;
    t.messages.clear();
    t.base = nullptr;
    r.byType[type] = &t;
    return t;
}

const ComponentType* ComponentTypes::Find(std::string_view name) {
    ComponentTypeRegistry& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentTypes::Find(std::type_index type) {
    ComponentTypeRegistry& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> ComponentTypes::Create(std::string_view name) {
    const ComponentType* t = Find(name);
    // Add leaves create empty for a type that is abstract or has no default constructor.
    if (!t || !t->create) return nullptr;
    return t->create();
}

bool Messages::Send(Component& component, std::string_view message) {
    // typeid sees the object's dynamic type and the lookup is exact: an unregistered subclass gets
    // no messages, even when its base is registered.
    const ComponentType* t = ComponentTypes::Find(typeid(component));
    if (!t) return false;
    const auto* method = t->FindMessage(message);
    if (!method) return false;
    (*method)(component);
    return true;
}

bool SendMessage(GameObject& object, std::string_view message) {
    return object.SendMessage(message);
}

void ReadContext::Fault(std::string_view field, std::string_view what) const {
    Log::Error(std::string(source()) + ": object '" + self().name() + "', field '" +
               std::string(field) + "': " + std::string(what));
}

GameObject* ResolveObjectField(std::string_view path, ReadContext& ctx, std::string_view field) {
    GameObject* object = ctx.Resolve(path);
    if (!object) ctx.Fault(field, "no object at '" + std::string(path) + "'");
    return object;
}

bool ReadColor(const nlohmann::json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        bool bytes = false;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            c[i] = j[i].get<float>();
            // One channel above 1 marks the whole array as bytes: [255, 128, 0] gives 1, 0.502, 0.
            // Values up to 1 are not divided, which keeps the default alpha of 1 opaque.
            if (c[i] > 1) bytes = true;
        }
        if (bytes)  // [255, 128, 0] style
            for (float& v : c) v = v > 1 ? v / 255.0f : v;
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.starts_with('#')) s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return false;
        // Alpha starts at 255 for the six-digit form: "#FF8000" gives 255, 128, 0, 255.
        unsigned value[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < s.size() / 2; ++i) {
            try {
                value[i] = static_cast<unsigned>(std::stoul(s.substr(i * 2, 2), nullptr, 16));
            } catch (...) {
                // stoul throws on a pair with no leading hex digit; out is still untouched here.
                return false;
            }
        }
        out = {value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f};
        return true;
    }
    if (j.is_object()) {
        // Missing channels count as 1, so an empty object is opaque white. value() throws on a
        // member that is not a number, which ReadValue rules out beforehand through FloatMembers.
        out = {j.value("r", 1.0f), j.value("g", 1.0f), j.value("b", 1.0f), j.value("a", 1.0f)};
        return true;
    }
    return false;
}

std::shared_ptr<void> LoadAssetForField(const std::type_info& type, std::string_view path) {
    return Resources::LoadAny(type, path);
}

}  // namespace engine
