#pragma once
// Maps the type names used in scene files to component factories. Each area
// registers its components from one function (static libraries drop
// self-registering globals, so registration is explicit).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Component.h"

namespace platform {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T>
    void Register(const std::string& typeName) {
        Register(typeName, [] { return std::make_unique<T>(); });
    }
    void Register(const std::string& typeName, Factory factory);
    bool Contains(const std::string& typeName) const { return factories_.count(typeName) != 0; }
    // Null when the type is unknown.
    std::unique_ptr<Component> Create(const std::string& typeName) const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace platform
