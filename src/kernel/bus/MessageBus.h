#pragma once
// Typed events delivered synchronously to the handlers subscribed for their type.
//
//   struct SyncErrorEvent : IMessageBusEvent {};
//   bus.Subscribe<SyncErrorEvent, &RestartManager::OnSyncError>(this);
//   bus.Notify(SyncErrorEvent{});
//
// `Connect` subscribes the same way and returns a connection that unsubscribes
// when it is destroyed (see BusConnection.h); it is the form for subscribers
// that can go away while the bus lives.
//
// The event type key is the type named at the call, not the run-time type of
// the event. Handlers are compared by identity (the same function bound to the
// same object), never by what they do, and cost no allocation.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "kernel/bus/BusConnection.h"

namespace kernel {

// Marker base of every bus event.
struct IMessageBusEvent {};

// A non-allocating handler: an object and a function that calls into it.
class BusHandler {
public:
    using Thunk = void (*)(void*, const IMessageBusEvent&);
    BusHandler() = default;
    BusHandler(void* instance, Thunk thunk) : instance_(instance), thunk_(thunk) {}

    // A member function of an object.
    template <typename T, auto Method, typename C>
    static BusHandler Bind(C* instance) {
        return BusHandler(instance, [](void* self, const IMessageBusEvent& e) {
            (static_cast<C*>(self)->*Method)(static_cast<const T&>(e));
        });
    }
    // A free function.
    template <typename T, auto Function>
    static BusHandler Bind() {
        return BusHandler(nullptr, [](void*, const IMessageBusEvent& e) { Function(static_cast<const T&>(e)); });
    }
    // A callable object (a lambda kept alive by the caller); its address is its identity.
    template <typename T, typename F>
    static BusHandler Callable(F* callable) {
        return BusHandler(callable, [](void* self, const IMessageBusEvent& e) {
            (*static_cast<F*>(self))(static_cast<const T&>(e));
        });
    }

    void operator()(const IMessageBusEvent& e) const { thunk_(instance_, e); }
    bool operator==(const BusHandler& o) const { return instance_ == o.instance_ && thunk_ == o.thunk_; }
    explicit operator bool() const { return thunk_ != nullptr; }

private:
    void* instance_ = nullptr;
    Thunk thunk_ = nullptr;
};

class IMessageBus {
public:
    virtual ~IMessageBus() = default;
    virtual void Subscribe(std::type_index type, BusHandler handlerToAdd) = 0;
    virtual void UnSubscribe(std::type_index type, BusHandler handlerToRemove) = 0;
    virtual void Notify(std::type_index type, const IMessageBusEvent& data) = 0;
    virtual void Dispose() = 0;
    // Subscribes `handler` for as long as the returned connection lives.
    [[nodiscard]] virtual BusConnection Connect(std::type_index type, BusHandler handler) = 0;

    template <typename T, auto Method, typename C>
    void Subscribe(C* instance) {
        Subscribe(typeid(T), BusHandler::Bind<T, Method>(instance));
    }
    template <typename T, auto Method, typename C>
    [[nodiscard]] BusConnection Connect(C* instance) {
        return Connect(typeid(T), BusHandler::Bind<T, Method>(instance));
    }
    template <typename T, auto Method, typename C>
    void UnSubscribe(C* instance) {
        UnSubscribe(typeid(T), BusHandler::Bind<T, Method>(instance));
    }
    template <typename T>
    void Subscribe(BusHandler handlerToAdd) {
        Subscribe(typeid(T), handlerToAdd);
    }
    template <typename T>
    void UnSubscribe(BusHandler handlerToRemove) {
        UnSubscribe(typeid(T), handlerToRemove);
    }
    template <typename T>
    void Notify(const T& data) {
        Notify(typeid(T), static_cast<const IMessageBusEvent&>(data));
    }
};

// Adds the global bus: its handlers run before every local handler of an event.
class IMessageBusGlobalSubscriber : public IMessageBus {
public:
    virtual void SubscribeToGlobalBus(std::type_index type, BusHandler handlerToAdd) = 0;
    virtual void UnSubscribeFromGlobalBus(std::type_index type, BusHandler handlerToRemove) = 0;
    [[nodiscard]] virtual BusConnection ConnectToGlobalBus(std::type_index type, BusHandler handler) = 0;

    using IMessageBus::Connect;
    using IMessageBus::Subscribe;
    using IMessageBus::UnSubscribe;
    template <typename T, auto Method, typename C>
    [[nodiscard]] BusConnection ConnectToGlobalBus(C* instance) {
        return ConnectToGlobalBus(typeid(T), BusHandler::Bind<T, Method>(instance));
    }
    template <typename T, auto Method, typename C>
    void SubscribeToGlobalBus(C* instance) {
        SubscribeToGlobalBus(typeid(T), BusHandler::Bind<T, Method>(instance));
    }
    template <typename T, auto Method, typename C>
    void UnSubscribeFromGlobalBus(C* instance) {
        UnSubscribeFromGlobalBus(typeid(T), BusHandler::Bind<T, Method>(instance));
    }
    template <typename T>
    void SubscribeToGlobalBus(BusHandler handlerToAdd) {
        SubscribeToGlobalBus(typeid(T), handlerToAdd);
    }
    template <typename T>
    void UnSubscribeFromGlobalBus(BusHandler handlerToRemove) {
        UnSubscribeFromGlobalBus(typeid(T), handlerToRemove);
    }
};

// Readable name of an event type, for logs.
std::string EventTypeName(std::type_index type);

class MessageBus : public IMessageBus {
public:
    using IMessageBus::Connect;
    using IMessageBus::Notify;
    using IMessageBus::Subscribe;
    using IMessageBus::UnSubscribe;

    MessageBus() = default;
    MessageBus(const MessageBus&) = delete;
    MessageBus& operator=(const MessageBus&) = delete;
    ~MessageBus() override { Clear(); }

    void Subscribe(std::type_index type, BusHandler handlerToAdd) override;
    void UnSubscribe(std::type_index type, BusHandler handlerToRemove) override;
    void Notify(std::type_index type, const IMessageBusEvent& data) override;
    void Dispose() override { Clear(); }
    BusConnection Connect(std::type_index type, BusHandler handler) override;

    template <typename T>
    bool Contains() const {
        return Contains(typeid(T));
    }
    bool Contains(std::type_index type) const { return handlers_.count(type) != 0; }
    size_t Count() const { return handlers_.size(); }
    void Clear();

private:
    friend class BusConnection;
    // A subscription; `slot` is set when a connection tracks it.
    struct Entry {
        BusHandler handler;
        std::shared_ptr<detail::BusSlot> slot;
    };
    using EntryList = std::vector<Entry>;
    void Erase(std::type_index type, EntryList& list, EntryList::iterator entry);
    void Disconnect(const detail::BusSlot& slot);

    std::unordered_map<std::type_index, EntryList> handlers_;
};

// The bus everybody is given: a global and a local bus. Notify reaches the
// global handlers first, then the local ones.
class MessageBusController : public IMessageBusGlobalSubscriber {
public:
    MessageBusController(std::shared_ptr<IMessageBus> globalBus, std::shared_ptr<IMessageBus> localBus)
        : GlobalBus(std::move(globalBus)), LocalBus(std::move(localBus)) {}
    MessageBusController()
        : MessageBusController(std::make_shared<MessageBus>(), std::make_shared<MessageBus>()) {}

    using IMessageBusGlobalSubscriber::Connect;
    using IMessageBusGlobalSubscriber::ConnectToGlobalBus;
    using IMessageBusGlobalSubscriber::Notify;
    using IMessageBusGlobalSubscriber::Subscribe;
    using IMessageBusGlobalSubscriber::SubscribeToGlobalBus;
    using IMessageBusGlobalSubscriber::UnSubscribe;
    using IMessageBusGlobalSubscriber::UnSubscribeFromGlobalBus;

    void SubscribeToGlobalBus(std::type_index type, BusHandler handlerToAdd) override;
    void UnSubscribeFromGlobalBus(std::type_index type, BusHandler handlerToRemove) override;
    void Subscribe(std::type_index type, BusHandler handlerToAdd) override;
    void UnSubscribe(std::type_index type, BusHandler handlerToRemove) override;
    void Notify(std::type_index type, const IMessageBusEvent& data) override;
    void Dispose() override;
    BusConnection Connect(std::type_index type, BusHandler handler) override;
    BusConnection ConnectToGlobalBus(std::type_index type, BusHandler handler) override;
    // Disposes the local bus without replacing it; only the global operations remain usable.
    void ClearLocalBus();

    std::shared_ptr<IMessageBus> GlobalBus;
    std::shared_ptr<IMessageBus> LocalBus;
};

}  // namespace kernel
