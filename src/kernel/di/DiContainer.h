#pragma once
// The dependency-injection container: contracts bound to instances or
// factories, optionally under an identifier ("localplayer"), resolved from this
// container or, failing that, from its parent (a scene container falls back to
// the project container).
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

namespace kernel {

class DiContainer;

// Scene components that receive collaborators implement this; the container
// calls Inject, then the engine's OnInject.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(DiContainer& container) = 0;
};

class MissingBindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DiContainer {
public:
    explicit DiContainer(DiContainer* parent = nullptr, std::string name = {})
        : parent_(parent), name_(std::move(name)) {}

    DiContainer* parent() const { return parent_; }
    const std::string& name() const { return name_; }

    // One shared instance.
    template <typename Contract>
    void BindInstance(std::shared_ptr<Contract> instance, const std::string& id = {}) {
        Entry e;
        e.single = true;
        e.instance = std::shared_ptr<void>(instance, instance.get());
        bindings_[{typeid(Contract), id}] = std::move(e);
    }
    // A factory: single (made once, on first use) or transient (made at every request).
    template <typename Contract>
    void BindFactory(std::function<std::shared_ptr<Contract>(DiContainer&)> factory, bool single,
                     const std::string& id = {}) {
        Entry e;
        e.single = single;
        e.factory = [f = std::move(factory)](DiContainer& c) {
            auto p = f(c);
            return std::shared_ptr<void>(p, p.get());
        };
        bindings_[{typeid(Contract), id}] = std::move(e);
    }

    template <typename Contract>
    bool HasBinding(const std::string& id = {}) const {
        return Find(typeid(Contract), id) != nullptr;
    }

    // Throws MissingBindingError naming the contract and the identifier.
    template <typename Contract>
    std::shared_ptr<Contract> Resolve(const std::string& id = {}) {
        auto p = TryResolve<Contract>(id);
        if (!p) throw MissingBindingError(MissingMessage(typeid(Contract), id));
        return p;
    }
    // Null when nothing is bound.
    template <typename Contract>
    std::shared_ptr<Contract> TryResolve(const std::string& id = {}) {
        return std::static_pointer_cast<Contract>(ResolveRaw(typeid(Contract), id));
    }

    std::shared_ptr<void> ResolveRaw(std::type_index type, const std::string& id);
    static std::string MissingMessage(std::type_index type, const std::string& id);

private:
    struct Entry {
        bool single = true;
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>(DiContainer&)> factory;
    };
    using Key = std::pair<std::type_index, std::string>;
    const Entry* Find(std::type_index type, const std::string& id) const;

    DiContainer* parent_;
    std::string name_;
    std::map<Key, Entry> bindings_;
};

}  // namespace kernel
