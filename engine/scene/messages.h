#pragma once

#include <string_view>

namespace engine {

class Component;
class GameObject;

/// Calls methods by name, as registered with `ComponentTypes::Add<T>().Message(...)`.
struct Messages {
    /// Calls `message` on the component when its type (or a base) registered it.
    static bool Send(Component& component, std::string_view message);
};

/// Calls the method registered under `message` on every component of the object.
bool SendMessage(GameObject& object, std::string_view message);

}  // namespace engine
