/*
 * Stores bindings by contract and identifier and turns requests into objects. A request climbs
 * from the asking container to its parents, and Produce then makes, keeps and injects the object
 * in the container where the binding was found. Objects travel as untyped pointers, and the
 * entry's cast turns the concrete pointer into the contract's. The lifecycle calls use Produce
 * too, and expect the order eager instances, initialisation, ticks, disposal.
 */
#include "kernel/di/DiContainer.h"

#include <algorithm>

#include "kernel/bus/MessageBus.h"
#include "platform/core/Misuse.h"
#include "platform/scene/GameObject.h"

namespace kernel {

DiContainer::DiContainer(DiContainer* parent, std::string name) : parent_(parent), name_(std::move(name)) {}

DiContainer::~DiContainer() = default;

// Without replace, bindings pile up under one key: two Bind statements for a contract leave two
// entries, which ResolveAll returns and ResolveRaw refuses.
void DiContainer::Register(std::type_index contract, const std::string& id, Entry entry, bool replace) {
    auto& list = bindings_[{contract, id}];
    if (replace) list.clear();
    list.push_back(std::move(entry));
}

const std::vector<DiContainer::Entry>* DiContainer::Find(std::type_index type, const std::string& id) const {
    for (const DiContainer* c = this; c; c = c->parent_) {
        auto it = c->bindings_.find({type, id});
        if (it != c->bindings_.end() && !it->second.empty()) return &it->second;
    }
    return nullptr;
}

std::shared_ptr<void> DiContainer::Produce(const Entry& entry) {
    Provider& p = *entry.provider;
    if (p.kind == Provider::Kind::None) {
        platform::Misuse("A binding in container \"" + name_ + "\" has nothing to satisfy it: give it To, "
                         "FromInstance, FromMethod or FromResolve");
        return nullptr;
    }
    if (p.instance) return entry.cast(p.instance);
    if (p.kind == Provider::Kind::Instance) return nullptr;  // bound to no object
    // Single class bindings share through singles_: when two statements bind different contracts
    // to one class, the second finds the first's object here. A single method binding keeps its
    // object in its own provider only.
    bool sharedByClass = p.single && p.kind == Provider::Kind::Class;
    if (sharedByClass) {
        if (auto it = singles_.find(p.concrete); it != singles_.end()) {
            p.instance = it->second;
            return entry.cast(p.instance);
        }
    }
    // Only a provider with no kept object gets this far, so meeting it again means its making
    // needs itself: one constructor asks for a second class, whose constructor asks for the first.
    if (std::find(resolving_.begin(), resolving_.end(), &p) != resolving_.end()) {
        platform::Misuse("Circular dependency while making " + EventTypeName(p.concrete) + " in container \"" +
                         name_ + "\": break the cycle with a method binding or a later lookup");
        return nullptr;
    }
    resolving_.push_back(&p);
    std::shared_ptr<void> made;
    // An alias is not kept, even when marked single, because the binding it points to decides the
    // scope; keeping it would freeze a transient.
    const bool keep = p.single && p.kind != Provider::Kind::Alias;
    // A single whose injection throws is dropped again, so the next request makes a new one
    // instead of getting a half-injected object.
    auto forget = [&] {
        if (!keep || !made || p.instance != made) return;
        p.instance.reset();
        if (sharedByClass) singles_.erase(p.concrete);
    };
    try {
        made = p.make(*this);
        if (made && keep) {  // kept before its injection: a single it takes may take it back
            p.instance = made;
            if (sharedByClass) singles_[p.concrete] = made;
        }
        if (made && p.inject) p.inject(*this, made);
    } catch (...) {
        forget();
        resolving_.pop_back();
        throw;
    }
    resolving_.pop_back();
    if (!made) return nullptr;
    return entry.cast(made);
}

std::shared_ptr<void> DiContainer::ResolveRaw(std::type_index type, const std::string& id) {
    for (DiContainer* c = this; c; c = c->parent_) {
        auto it = c->bindings_.find({type, id});
        if (it == c->bindings_.end() || it->second.empty()) continue;
        if (it->second.size() > 1) {
            platform::Misuse(std::to_string(it->second.size()) + " bindings for " + EventTypeName(type) +
                             (id.empty() ? std::string() : " with identifier \"" + id + "\"") + " in container \"" +
                             c->name_ + "\": ask with ResolveAll or bind it once");
            return nullptr;
        }
        // A binding is made by the container that holds it.
        Entry entry = it->second.front();
        // The entry is a copy, since making it can bind more and shift the list. Calling on c
        // rather than this makes a project binding resolve its collaborators from the project
        // container, not from the scene's that asked.
        return c->Produce(entry);
    }
    return nullptr;
}

std::vector<std::shared_ptr<void>> DiContainer::ResolveAllRaw(std::type_index type, const std::string& id,
                                                              bool withParents) {
    std::vector<std::shared_ptr<void>> out;
    for (DiContainer* c = this; c; c = withParents ? c->parent_ : nullptr) {
        auto it = c->bindings_.find({type, id});
        if (it == c->bindings_.end()) continue;
        auto entries = it->second;  // making one may bind more
        for (const auto& e : entries)
            if (auto p = c->Produce(e)) out.push_back(std::move(p));
    }
    return out;
}

std::string DiContainer::MissingMessage(std::type_index type, const std::string& id) {
    return "No binding for " + EventTypeName(type) + (id.empty() ? std::string() : " with identifier \"" + id + "\"") +
           ": bind it in an installer of the project or scene context";
}

void DiContainer::Missing(std::type_index type, const std::string& id) {
    const std::string message = MissingMessage(type, id);
    platform::Misuse(message);
    throw MissingBindingError(message);
}

// Looks only at bindings without an identifier. With madeOnly, a provider holding no object is
// skipped, so nothing is made just to be disposed.
template <typename Contract>
std::vector<std::shared_ptr<Contract>> DiContainer::Local(bool madeOnly) {
    std::vector<std::shared_ptr<Contract>> out;
    auto it = bindings_.find({typeid(Contract), std::string()});
    if (it == bindings_.end()) return out;
    auto entries = it->second;
    for (const auto& e : entries) {
        if (madeOnly && !e.provider->instance) continue;
        if (auto p = Produce(e)) out.push_back(std::static_pointer_cast<Contract>(p));
    }
    return out;
}

void DiContainer::CreateEagerInstances() {
    if (eagerDone_) return;
    // Set before the work, so a nested call from an eager object's making returns at once.
    eagerDone_ = true;
    auto eager = eager_;
    for (const auto& e : eager) Produce(e);
}

void DiContainer::InitializeAll() {
    if (initialized_) return;
    initialized_ = true;
    for (auto& i : Local<IInitializable>(false)) i->Initialize();
    // Gathered once, so a transient tickable keeps one object across frames, and a tickable bound
    // later is not ticked.
    tickables_ = Local<ITickable>(false);
}

void DiContainer::Tick() {
    for (auto& t : tickables_) t->Tick();
}

void DiContainer::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    tickables_.clear();
    auto disposables = Local<IDisposable>(true);
    // Runs in reverse binding order: of three bound in turn, the third is disposed first.
    for (auto it = disposables.rbegin(); it != disposables.rend(); ++it) (*it)->Dispose();
}

void DiContainer::InjectGameObject(platform::GameObject& object) {
    std::vector<platform::Component*> components;
    object.Walk([&](platform::GameObject& o) {
        for (const auto& c : o.components()) components.push_back(c.get());
    });
    // The components were listed beforehand, so children or components added by an Inject do not
    // disturb the walk.
    for (auto* c : components)
        if (auto* i = dynamic_cast<IInjectable*>(c); i && c->IsAlive()) i->Inject(*this);
    for (auto* c : components)
        if (c->IsAlive()) c->OnInject();
}

}  // namespace kernel
