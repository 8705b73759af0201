#pragma once
// Maps the type names used in scene files to component factories, and the
// method names that scene data binds events to ("onClick": [{"target":
// "ShopPopup", "method": "OnCloseButtonClick"}]). Each area registers its
// components and methods from one function (static libraries drop
// self-registering globals, so registration is explicit).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

class GameObject;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // Calls the method on the component when it is of the method's class; false otherwise.
    using Method = std::function<bool(Component&, const std::string* argument)>;

    template <typename T>
    void Register(const std::string& typeName) {
        Register(typeName, [] { return std::make_unique<T>(); });
    }
    void Register(const std::string& typeName, Factory factory);
    bool Contains(const std::string& typeName) const { return factories_.count(typeName) != 0; }
    // Null when the type is unknown.
    std::unique_ptr<Component> Create(const std::string& typeName) const;

    template <typename T>
    void RegisterMethod(const std::string& name, void (T::*method)()) {
        RegisterMethod(name, [method](Component& c, const std::string*) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) (t->*method)();
            return t != nullptr;
        });
    }
    // A method taking a text: the call's argument, or "" without one.
    template <typename T>
    void RegisterMethod(const std::string& name, void (T::*method)(const std::string&)) {
        RegisterMethod(name, [method](Component& c, const std::string* argument) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) (t->*method)(argument ? *argument : std::string());
            return t != nullptr;
        });
    }
    void RegisterMethod(const std::string& name, Method method);
    // Calls the named method on the first component of `target` that has it.
    bool InvokeMethod(GameObject& target, const std::string& name, const std::string* argument) const;

private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::vector<Method>> methods_;
};

}  // namespace platform
