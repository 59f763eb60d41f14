#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"

namespace engine {

/// What the engine knows of one component type: its content name, base type, factory,
/// the fields it reads from JSON and the methods callable by name.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    const ComponentType* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, const nlohmann::json&, ReadContext&)> readFields;
    std::map<std::string, std::function<void(Component&)>, std::less<>> messages;

    /// Reads the fields of this type and of its bases (bases first).
    void Read(Component& component, const nlohmann::json& j, ReadContext& ctx) const;
    /// The method registered under `message` here or in a base, or null.
    const std::function<void(Component&)>* FindMessage(std::string_view message) const;
};

template <class T>
class ComponentTypeBuilder;

/// The component types one engine knows. A new engine starts with its own kinds only; the game
/// registers its components after making it.
struct ComponentTypeRegistry {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

/// The current engine's registry of component types made by name from content. Needs an engine,
/// as `Time` does.
class ComponentTypes {
public:
    /// Registers T under `name`. Its fields come from `static void Fields(FieldList<T>&)` when T
    /// has one; further fields and messages are added on the returned builder.
    template <class T>
    static ComponentTypeBuilder<T> Add(std::string name);

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    /// Makes a component by type name; null when the name is unknown or abstract.
    static std::unique_ptr<Component> Create(std::string_view name);

private:
    template <class T>
    friend class ComponentTypeBuilder;
    static ComponentType& Insert(std::string name, std::type_index type);
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    /// Inherits the fields and messages of an already registered base.
    template <class B>
    requires std::is_base_of_v<B, T> ComponentTypeBuilder& Base() {
        type_.base = ComponentTypes::Find(typeid(B));
        return *this;
    }
    template <class M, class U>
    requires std::is_base_of_v<U, T> ComponentTypeBuilder& Field(std::string name, M U::*member) {
        extra_->operator()(std::move(name), member);
        return *this;
    }
    ComponentTypeBuilder& Message(std::string name, void (T::*method)()) {
        type_.messages[std::move(name)] = [method](Component& c) {
            (static_cast<T&>(c).*method)();
        };
        return *this;
    }
    template <class F>
    ComponentTypeBuilder& Message(std::string name, F&& f) requires std::is_invocable_v<F, T&> {
        type_.messages[std::move(name)] = [fn = std::forward<F>(f)](Component& c) {
            fn(static_cast<T&>(c));
        };
        return *this;
    }

private:
    template <class>
    friend class ComponentTypeBuilder;
    friend class ComponentTypes;
    ComponentType& type_;
    std::shared_ptr<FieldList<T>> extra_ = std::make_shared<FieldList<T>>();
};

template <class T>
ComponentTypeBuilder<T> ComponentTypes::Add(std::string name) {
    ComponentType& type = Insert(std::move(name), typeid(T));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        type.create = [] { return std::unique_ptr<Component>(new T()); };
    } else {
        type.create = nullptr;
    }
    ComponentTypeBuilder<T> builder(type);
    if constexpr (DescribesFields<T>) T::Fields(*builder.extra_);
    type.readFields = [fields = builder.extra_](Component& c, const nlohmann::json& j,
                                                ReadContext& ctx) {
        fields->Read(static_cast<T&>(c), j, ctx);
    };
    return builder;
}

}  // namespace engine
