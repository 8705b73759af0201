#include "kernel/di/DiContainer.h"

#include "kernel/MessageBus.h"

namespace kernel {

const DiContainer::Entry* DiContainer::Find(std::type_index type, const std::string& id) const {
    for (const DiContainer* c = this; c; c = c->parent_) {
        auto it = c->bindings_.find({type, id});
        if (it != c->bindings_.end()) return &it->second;
    }
    return nullptr;
}

std::shared_ptr<void> DiContainer::ResolveRaw(std::type_index type, const std::string& id) {
    for (DiContainer* c = this; c; c = c->parent_) {
        auto it = c->bindings_.find({type, id});
        if (it == c->bindings_.end()) continue;
        Entry& e = it->second;
        if (e.instance) return e.instance;
        if (!e.factory) return nullptr;
        // Factories run against the container that holds the binding.
        auto made = e.factory(*c);
        if (e.single) e.instance = made;
        return made;
    }
    return nullptr;
}

std::string DiContainer::MissingMessage(std::type_index type, const std::string& id) {
    return "No binding for " + EventTypeName(type) + (id.empty() ? std::string() : " with identifier \"" + id + "\"") +
           ": bind it in an installer of the project or scene context";
}

}  // namespace kernel
