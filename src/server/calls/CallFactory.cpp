/*
 * Maps each call class to a weak reference to its creator: Add fills the map, and CreateRaw looks
 * the creator up and asks it for a call. The map does not keep creators alive.
 */
#include "server/calls/CallFactory.h"

#include "platform/core/Log.h"

namespace server {

void CallFactory::Add(std::type_index type, const std::string& className, std::weak_ptr<ICallCreator> creator) {
    auto it = factories.find(type);
    // An expired entry does not count as registered and is replaced below.
    if (it != factories.end() && !it->second.expired()) {
        platform::Log::Error("CallFactory already contains " + className + " registered call type");
        return;
    }
    factories[type] = std::move(creator);
}

std::shared_ptr<CallBase> CallFactory::CreateRaw(std::type_index type, const std::string& className) {
    auto it = factories.find(type);
    // The locked pointer keeps the creator alive until CreateCall returns.
    auto creator = it == factories.end() ? nullptr : it->second.lock();
    if (!creator) {
        platform::Log::Error("CallFactory::Create doesn't contains definition for " + className);
        return nullptr;
    }
    return creator->CreateCall();
}

}  // namespace server
