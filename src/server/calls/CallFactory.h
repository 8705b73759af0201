#pragma once
// Where callers get their calls: a fresh call of a given class, made by the
// container (so its engine, settings, shared models and clock are filled) and
// already given its path and, for most calls, the session.
//
//   auto call = callFactory->Create<CallCheckLink>();
//   call->Set("id", platformUserId);
//   call->Call(onOk, onFail);
//
// Each call class has a nested Factory (a CallCreator of that class) which,
// bound as a non-lazy single, registers itself here when it is injected.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "kernel/di/DiContainer.h"
#include "platform/core/Misuse.h"
#include "server/calls/CallBase.h"

namespace server {

class ICallCreator {
public:
    virtual ~ICallCreator() = default;
    virtual std::shared_ptr<CallBase> CreateCall() = 0;
};

// The name a call class is known by in the factory's log lines.
template <typename T>
std::string CallClassName() {
    if constexpr (requires { T::kEntry.className; }) return std::string(T::kEntry.className);
    else if constexpr (requires { T::kCallName; }) return std::string(T::kCallName);
    else return typeid(T).name();
}

class CallFactory {
public:
    // None, after the error "CallFactory::Create doesn't contains definition for <class>",
    // when no creator is registered; a creator whose call is not a T throws std::bad_cast.
    template <typename T>
    std::shared_ptr<T> Create() {
        auto call = CreateRaw(typeid(T), CallClassName<T>());
        if (!call) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(call);
        if (!typed) throw std::bad_cast();
        return typed;
    }
    // Registers the creator; a second one for the same class is logged
    // ("CallFactory already contains <class> registered call type") and ignored.
    void Add(std::type_index type, const std::string& className, std::weak_ptr<ICallCreator> creator);
    bool Contains(std::type_index type) const { return factories.count(type) != 0; }
    size_t size() const { return factories.size(); }

private:
    std::shared_ptr<CallBase> CreateRaw(std::type_index type, const std::string& className);
    std::unordered_map<std::type_index, std::weak_ptr<ICallCreator>> factories;
};

// Makes T through the container that injected it, and registers itself in
// that container's call factory when injected.
template <typename T>
class CallCreator : public ICallCreator, public kernel::IInjectable, public std::enable_shared_from_this<CallCreator<T>> {
public:
    std::shared_ptr<CallFactory> callFactory;

    void Inject(kernel::DiContainer& container) override {
        container_ = &container;
        callFactory = container.Resolve<CallFactory>();
        callFactory->Add(typeid(T), CallClassName<T>(), this->weak_from_this());
    }
    std::shared_ptr<CallBase> CreateCall() override {
        if (!container_) {
            platform::Misuse(CallClassName<T>() + "::Factory used before it was injected; bind it");
            return nullptr;
        }
        return container_->Instantiate<T>();
    }

private:
    kernel::DiContainer* container_ = nullptr;
};

}  // namespace server
