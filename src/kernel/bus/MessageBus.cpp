#include "kernel/bus/MessageBus.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "platform/core/Log.h"

namespace kernel {

std::string EventTypeName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return out;
}

void MessageBus::Subscribe(std::type_index type, BusHandler handler) { handlers_[type].push_back(handler); }

void MessageBus::UnSubscribe(std::type_index type, BusHandler handler) {
    auto it = handlers_.find(type);
    if (it == handlers_.end()) return;
    auto& list = it->second;
    auto last = std::find(list.rbegin(), list.rend(), handler);
    if (last != list.rend()) list.erase(std::next(last).base());
    if (list.empty()) handlers_.erase(it);
}

void MessageBus::Notify(std::type_index type, const IMessageBusEvent& data) {
    auto it = handlers_.find(type);
    if (it == handlers_.end()) return;
    // Handlers may subscribe, unsubscribe or notify while we deliver: walk a snapshot.
    const std::vector<BusHandler> snapshot = it->second;
    for (const auto& handler : snapshot) {
        try {
            handler(data);
        } catch (const std::exception& e) {
            platform::Log::Error("Message bus handler for " + EventTypeName(type) +
                                 " threw and was removed: " + e.what());
            UnSubscribe(type, handler);
        } catch (...) {
            platform::Log::Error("Message bus handler for " + EventTypeName(type) + " threw and was removed");
            UnSubscribe(type, handler);
        }
    }
}

void MessageBusController::SubscribeToGlobalBus(std::type_index type, BusHandler handler) {
    GlobalBus->Subscribe(type, handler);
}

void MessageBusController::UnSubscribeFromGlobalBus(std::type_index type, BusHandler handler) {
    GlobalBus->UnSubscribe(type, handler);
}

void MessageBusController::Subscribe(std::type_index type, BusHandler handler) { LocalBus->Subscribe(type, handler); }

void MessageBusController::UnSubscribe(std::type_index type, BusHandler handler) {
    LocalBus->UnSubscribe(type, handler);
}

void MessageBusController::Notify(std::type_index type, const IMessageBusEvent& data) {
    if (GlobalBus) GlobalBus->Notify(type, data);
    if (LocalBus) LocalBus->Notify(type, data);
}

void MessageBusController::Dispose() {
    if (GlobalBus) GlobalBus->Dispose();
    if (LocalBus) LocalBus->Dispose();
    GlobalBus.reset();
    LocalBus.reset();
}

void MessageBusController::ClearLocalBus() {
    if (LocalBus) LocalBus->Dispose();
}

}  // namespace kernel
