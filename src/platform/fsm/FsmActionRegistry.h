#pragma once
// Maps the class names that graphs use ("ShowDialog") to action factories.
// One per engine (Engine::Service<FsmActionRegistry>()); each area that has
// actions registers them from one function, as it does its components.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/fsm/FsmAction.h"

namespace platform {

class FsmActionRegistry {
public:
    using Factory = std::function<std::unique_ptr<FsmAction>()>;

    template <typename T>
    void Register(const std::string& className) {
        Register(className, [] { return std::make_unique<T>(); });
    }
    void Register(const std::string& className, Factory factory) { factories_[className] = std::move(factory); }
    bool Contains(const std::string& className) const { return factories_.count(className) != 0; }
    // Null for a class name nobody registered.
    std::unique_ptr<FsmAction> Create(const std::string& className) const {
        auto it = factories_.find(className);
        if (it == factories_.end()) return nullptr;
        std::unique_ptr<FsmAction> action = it->second();
        if (action) action->typeName_ = className;
        return action;
    }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace platform
