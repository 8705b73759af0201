#pragma once
// The dependency-injection container. A binding has a contract (what others
// ask for), what satisfies it (a class the container makes, a given object, a
// method, or another binding), a scope (single: one instance shared by every
// binding of that class in the container; transient: a new one per request),
// an optional identifier ("localplayer") and an eager flag (made when the
// container starts). Requests fall back to the parent container, so a scene's
// container sees the project's bindings.
//
//   container.Bind<IJsonSystem, JsonSystem>().To<JsonSystem>().AsSingle();
//   container.Bind<KernelSettings>().FromInstance(settings);
//   container.Bind<DiContainer>().WithId("MainContainer").FromInstance(&container);
//   container.Bind<IRankingController>().FromResolve<RankingController>();
//
// A class the container makes is built with its DiContainer& constructor when
// it has one, else default-constructed, and then injected when it is
// IInjectable. A single is kept before it is injected, so singles may take
// each other in Inject (the game scene's systems do); a cycle of constructors,
// or of transients, is still refused. Bindings take effect at the end of the
// statement.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "kernel/di/IInjectable.h"
#include "kernel/di/Lifecycle.h"

namespace platform {
class GameObject;
}

namespace kernel {

class DiContainer;

// A request for a contract nothing is bound to; names the contract and identifier.
class MissingBindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename... Contracts>
class DiBinder;

class DiContainer {
public:
    explicit DiContainer(DiContainer* parent = nullptr, std::string name = {});
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    DiContainer* parent() const { return parent_; }
    const std::string& name() const { return name_; }

    // One shared object; replaces an earlier binding of the same contract and identifier.
    template <typename Contract>
    void BindInstance(std::shared_ptr<Contract> instance, const std::string& id = {}) {
        auto p = std::make_shared<Provider>(typeid(Contract));
        p->kind = Provider::Kind::Instance;
        p->instance = std::shared_ptr<void>(instance, instance.get());
        Register(typeid(Contract), id, {p, &Identity}, true);
    }
    // A factory: single (made once, on first use) or transient (made at every
    // request); replaces an earlier binding of the same contract and identifier.
    template <typename Contract>
    void BindFactory(std::function<std::shared_ptr<Contract>(DiContainer&)> factory, bool single,
                     const std::string& id = {}) {
        auto p = std::make_shared<Provider>(typeid(Contract));
        p->kind = Provider::Kind::Method;
        p->single = single;
        p->make = [f = std::move(factory)](DiContainer& c) {
            auto made = f(c);
            return std::shared_ptr<void>(made, made.get());
        };
        Register(typeid(Contract), id, {p, &Identity}, true);
    }
    // Binds one or more contracts to one source (see DiBinder).
    template <typename... Contracts>
    DiBinder<Contracts...> Bind() {
        return DiBinder<Contracts...>(*this);
    }

    template <typename Contract>
    bool HasBinding(const std::string& id = {}) const {
        return Find(typeid(Contract), id) != nullptr;
    }

    // A missing binding is a misuse naming the contract and the identifier;
    // release builds then throw MissingBindingError, as nothing can stand in.
    template <typename Contract>
    std::shared_ptr<Contract> Resolve(const std::string& id = {}) {
        auto p = TryResolve<Contract>(id);
        if (!p) Missing(typeid(Contract), id);
        return p;
    }
    // Null when nothing is bound.
    template <typename Contract>
    std::shared_ptr<Contract> TryResolve(const std::string& id = {}) {
        return std::static_pointer_cast<Contract>(ResolveRaw(typeid(Contract), id));
    }
    // Every binding of the contract, this container's first, then the parents'.
    template <typename Contract>
    std::vector<std::shared_ptr<Contract>> ResolveAll(const std::string& id = {}) {
        std::vector<std::shared_ptr<Contract>> out;
        for (auto& p : ResolveAllRaw(typeid(Contract), id, true)) out.push_back(std::static_pointer_cast<Contract>(p));
        return out;
    }

    std::shared_ptr<void> ResolveRaw(std::type_index type, const std::string& id);
    static std::string MissingMessage(std::type_index type, const std::string& id);
    [[noreturn]] static void Missing(std::type_index type, const std::string& id);

    // Makes a T with its collaborators, as a class binding does.
    template <typename T, typename... Args>
    std::shared_ptr<T> Instantiate(Args&&... args) {
        std::shared_ptr<T> made = Construct<T>(std::forward<Args>(args)...);
        if constexpr (std::is_base_of_v<IInjectable, T>) static_cast<IInjectable&>(*made).Inject(*this);
        return made;
    }
    void Inject(IInjectable& target) { target.Inject(*this); }
    // Injects an object made after its scene was built (a pooled or menu copy):
    // Inject on every injectable component, then OnInject on every component,
    // in hierarchy order.
    void InjectGameObject(platform::GameObject& object);

    // Start: makes the eager bindings, then runs Initialize of this container's
    // initialisables, once. Tick runs its tickables; Dispose its disposables
    // that were made, newest first, once.
    void CreateEagerInstances();
    void InitializeAll();
    void Start() {
        CreateEagerInstances();
        InitializeAll();
    }
    void Tick();
    void Dispose();

private:
    template <typename... Contracts>
    friend class DiBinder;

    template <typename T, typename... Args>
    std::shared_ptr<T> Construct(Args&&... args) {
        if constexpr (std::is_constructible_v<T, DiContainer&, Args...>)
            return std::make_shared<T>(*this, std::forward<Args>(args)...);
        else
            return std::make_shared<T>(std::forward<Args>(args)...);
    }

    struct Provider {
        explicit Provider(std::type_index c) : concrete(c) {}
        enum class Kind { None, Instance, Class, Method, Alias } kind = Kind::None;
        std::type_index concrete;
        bool single = false;
        bool eager = false;
        std::function<std::shared_ptr<void>(DiContainer&)> make;  // gives the concrete object
        // A class binding's injection of what `make` gave (none: not injectable).
        std::function<void(DiContainer&, const std::shared_ptr<void>&)> inject;
        std::shared_ptr<void> instance;                            // given, or made once
        std::string description;                                   // for errors
    };
    using Cast = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);
    struct Entry {
        std::shared_ptr<Provider> provider;
        Cast cast;
    };
    using Key = std::pair<std::type_index, std::string>;

    static std::shared_ptr<void> Identity(const std::shared_ptr<void>& p) { return p; }
    template <typename From, typename To>
    static std::shared_ptr<void> CastTo(const std::shared_ptr<void>& p) {
        std::shared_ptr<To> to = std::static_pointer_cast<From>(p);
        return std::shared_ptr<void>(to, to.get());
    }

    void Register(std::type_index contract, const std::string& id, Entry entry, bool replace);
    const std::vector<Entry>* Find(std::type_index type, const std::string& id) const;
    std::shared_ptr<void> Produce(const Entry& entry);
    std::vector<std::shared_ptr<void>> ResolveAllRaw(std::type_index type, const std::string& id, bool withParents);
    // Lifecycle objects of this container only, in binding order; made ones only when `madeOnly`.
    template <typename Contract>
    std::vector<std::shared_ptr<Contract>> Local(bool madeOnly);

    DiContainer* parent_;
    std::string name_;
    std::map<Key, std::vector<Entry>> bindings_;
    std::vector<Entry> eager_;
    std::map<std::type_index, std::shared_ptr<void>> singles_;  // one per class
    std::vector<const Provider*> resolving_;
    std::vector<std::shared_ptr<ITickable>> tickables_;
    bool eagerDone_ = false, initialized_ = false, disposed_ = false;
};

// One binding statement; it takes effect when the statement ends.
template <typename... Contracts>
class DiBinder {
    static_assert(sizeof...(Contracts) > 0, "Bind needs at least one contract");
    using First = std::tuple_element_t<0, std::tuple<Contracts...>>;
    using Provider = DiContainer::Provider;

public:
    explicit DiBinder(DiContainer& container) : container_(container), provider_(std::make_shared<Provider>(typeid(First))) {
        if constexpr (!std::is_abstract_v<First> &&
                      (std::is_default_constructible_v<First> || std::is_constructible_v<First, DiContainer&>))
            To<First>();
    }
    DiBinder(const DiBinder&) = delete;
    DiBinder& operator=(const DiBinder&) = delete;
    ~DiBinder() {
        size_t i = 0;
        ((container_.Register(typeid(Contracts), id_, {provider_, casts_[i++]}, false)), ...);
        if (provider_->eager) container_.eager_.push_back({provider_, casts_[0]});
    }

    DiBinder& WithId(std::string id) {
        id_ = std::move(id);
        return *this;
    }
    // The container makes T (scope transient unless AsSingle).
    template <typename T>
    DiBinder& To() {
        static_assert(!std::is_abstract_v<T>, "To needs a concrete class");
        static_assert(std::is_default_constructible_v<T> || std::is_constructible_v<T, DiContainer&>,
                      "To needs a class with a default or a DiContainer& constructor; use FromMethod otherwise");
        Use<T>(Provider::Kind::Class, [](DiContainer& c) { return std::shared_ptr<void>(c.Construct<T>()); });
        if constexpr (std::is_base_of_v<IInjectable, T>)
            provider_->inject = [](DiContainer& c, const std::shared_ptr<void>& made) {
                static_cast<IInjectable&>(*static_cast<T*>(made.get())).Inject(c);
            };
        return *this;
    }
    // Always this object (owned with the container when given as a shared pointer).
    template <typename T>
    DiBinder& FromInstance(std::shared_ptr<T> instance) {
        Use<T>(Provider::Kind::Instance, nullptr);
        provider_->instance = std::shared_ptr<void>(instance, instance.get());
        return *this;
    }
    // A scene object, not owned: it must outlive the container's use of it.
    template <typename T>
    DiBinder& FromInstance(T* object) {
        return FromInstance(std::shared_ptr<T>(std::shared_ptr<T>(), object));
    }
    template <typename T>
    DiBinder& FromMethod(std::function<std::shared_ptr<T>(DiContainer&)> method) {
        Use<T>(Provider::Kind::Method, [m = std::move(method)](DiContainer& c) {
            auto made = m(c);
            return std::shared_ptr<void>(made, made.get());
        });
        return *this;
    }
    // Whatever the binding of T (under `id`) gives, with that binding's scope.
    template <typename T>
    DiBinder& FromResolve(std::string id = {}) {
        Use<T>(Provider::Kind::Alias, [id = std::move(id)](DiContainer& c) {
            auto p = c.Resolve<T>(id);
            return std::shared_ptr<void>(p, p.get());
        });
        return *this;
    }
    DiBinder& AsSingle() {
        provider_->single = true;
        return *this;
    }
    DiBinder& AsTransient() {
        provider_->single = false;
        return *this;
    }
    DiBinder& NonLazy() {
        provider_->eager = true;
        return *this;
    }

private:
    template <typename T>
    void Use(typename Provider::Kind kind, std::function<std::shared_ptr<void>(DiContainer&)> make) {
        static_assert((std::is_convertible_v<T*, Contracts*> && ...), "the source must implement every contract");
        provider_->kind = kind;
        provider_->concrete = typeid(T);
        provider_->make = std::move(make);
        provider_->inject = nullptr;
        provider_->instance.reset();
        size_t i = 0;
        ((casts_[i++] = &DiContainer::template CastTo<T, Contracts>), ...);
    }

    DiContainer& container_;
    std::shared_ptr<Provider> provider_;
    std::array<DiContainer::Cast, sizeof...(Contracts)> casts_{};
    std::string id_;
};

}  // namespace kernel
