/*
 * Keeps a list of handlers per event type and calls them synchronously, in subscription order. A
 * tracked subscription shares a slot between its connection, the list entry and delivery
 * snapshots: the owner pointer says whether the entry is still listed, the alive flag whether a
 * running delivery may call it. The controller forwards to a global and a local bus, and disposing
 * it drops both.
 */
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
    // A failed demangle falls back to the raw type name. The buffer comes from malloc, hence free,
    // which also accepts null.
    std::string out = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return out;
}

void BusConnection::Disconnect() {
    if (slot_ && slot_->owner) slot_->owner->Disconnect(*slot_);
}

void BusConnection::Release() {
    if (!slot_) return;
    Disconnect();
    // The flag is set even when the bus has already dropped the entry, because a snapshot may
    // still hold this slot.
    slot_->alive = false;
    slot_.reset();
}

void MessageBus::Subscribe(std::type_index type, BusHandler handlerToAdd) {
    handlers_[type].push_back({handlerToAdd, nullptr});
}

BusConnection MessageBus::Connect(std::type_index type, BusHandler handler) {
    auto slot = std::make_shared<detail::BusSlot>(this, type);
    handlers_[type].push_back({handler, slot});
    return BusConnection(std::move(slot));
}

void MessageBus::Erase(std::type_index type, EntryList& list, EntryList::iterator entry) {
    // Clearing the owner first makes a later Disconnect on this connection do nothing.
    if (entry->slot) entry->slot->owner = nullptr;
    list.erase(entry);
    // Dropping the empty list keeps Contains and Count limited to types with handlers. It also
    // destroys `list`, so callers must not use it afterwards.
    if (list.empty()) handlers_.erase(type);
}

void MessageBus::UnSubscribe(std::type_index type, BusHandler handlerToRemove) {
    auto it = handlers_.find(type);
    if (it == handlers_.end()) return;
    auto& list = it->second;
    auto last = std::find_if(list.rbegin(), list.rend(),
                             [&](const Entry& e) { return e.handler == handlerToRemove; });
    // Removes the newest equal entry. A reverse iterator's base lies one past its element: in [A,
    // B, A] the match is index 2, its base is 3, and stepping once more gives 2.
    if (last != list.rend()) Erase(type, list, std::next(last).base());
}

void MessageBus::Disconnect(const detail::BusSlot& slot) {
    auto it = handlers_.find(slot.type);
    if (it == handlers_.end()) return;
    auto& list = it->second;
    auto entry = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.slot.get() == &slot; });
    if (entry != list.end()) Erase(slot.type, list, entry);
}

void MessageBus::Clear() {
    // Connections may outlive the bus; a null owner stops them from calling into it later.
    for (auto& [type, list] : handlers_)
        for (auto& entry : list)
            if (entry.slot) entry.slot->owner = nullptr;
    handlers_.clear();
}

void MessageBus::Notify(std::type_index type, const IMessageBusEvent& data) {
    auto it = handlers_.find(type);
    if (it == handlers_.end()) return;
    // Handlers may subscribe, unsubscribe or notify while we deliver: walk a
    // snapshot, skipping the handlers whose connection went with its subscriber.
    const EntryList snapshot = it->second;
    for (const auto& [handler, slot] : snapshot) {
        if (slot && !slot->alive) continue;
        try {
            handler(data);
        } catch (const std::exception& e) {
            platform::Log::Error("Message bus handler for " + EventTypeName(type) +
                                 " threw and was removed: " + e.what());
            // Only the list changes, not the snapshot, so the remaining handlers still run.
            UnSubscribe(type, handler);
        } catch (...) {
            platform::Log::Error("Message bus handler for " + EventTypeName(type) + " threw and was removed");
            UnSubscribe(type, handler);
        }
    }
}

void MessageBusController::SubscribeToGlobalBus(std::type_index type, BusHandler handlerToAdd) {
    GlobalBus->Subscribe(type, handlerToAdd);
}

void MessageBusController::UnSubscribeFromGlobalBus(std::type_index type, BusHandler handlerToRemove) {
    GlobalBus->UnSubscribe(type, handlerToRemove);
}

void MessageBusController::Subscribe(std::type_index type, BusHandler handlerToAdd) {
    LocalBus->Subscribe(type, handlerToAdd);
}

void MessageBusController::UnSubscribe(std::type_index type, BusHandler handlerToRemove) {
    LocalBus->UnSubscribe(type, handlerToRemove);
}

void MessageBusController::Notify(std::type_index type, const IMessageBusEvent& data) {
    // After Dispose both pointers are null and Notify does nothing.
    if (GlobalBus) GlobalBus->Notify(type, data);
    if (LocalBus) LocalBus->Notify(type, data);
}

BusConnection MessageBusController::Connect(std::type_index type, BusHandler handler) {
    return LocalBus ? LocalBus->Connect(type, handler) : BusConnection();
}

BusConnection MessageBusController::ConnectToGlobalBus(std::type_index type, BusHandler handler) {
    return GlobalBus ? GlobalBus->Connect(type, handler) : BusConnection();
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
