#pragma once
// What the bus hands out for a subscription: the handler stays subscribed for
// as long as the connection lives.
//
//   connection_ = bus.Connect<LoginOkEvent, &Task::OnLoginOk>(this);
//
// Destroying the connection unsubscribes, and a delivery already under way
// skips the handler from then on, so a handler whose subscriber is destroyed
// during a delivery is never called. `Disconnect` unsubscribes with the bus's
// usual rule instead: a delivery under way still calls the handler once from
// its snapshot. Keep connections as members of the subscriber, so they go
// when it goes.
#include <memory>
#include <typeindex>

namespace kernel {

class MessageBus;

namespace detail {
// Shared by the connection and the bus's entry (and every snapshot of it).
struct BusSlot {
    explicit BusSlot(MessageBus* bus, std::type_index eventType) : owner(bus), type(eventType) {}
    MessageBus* owner;      // the bus whose list holds the entry; null once the entry is gone
    std::type_index type;   // the event type the entry is listed under
    bool alive = true;      // false once the connection is destroyed: no delivery calls it again
};
}  // namespace detail

class BusConnection {
public:
    BusConnection() = default;
    explicit BusConnection(std::shared_ptr<detail::BusSlot> slot) : slot_(std::move(slot)) {}
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;
    BusConnection(BusConnection&& other) noexcept = default;
    // The connection it replaces is released.
    BusConnection& operator=(BusConnection&& other) noexcept {
        if (this != &other) {
            Release();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    ~BusConnection() { Release(); }

    // Unsubscribes; a delivery under way still calls the handler from its snapshot.
    void Disconnect();
    // Unsubscribes, and no delivery calls the handler again (what destruction does).
    void Release();
    // True while the handler is on its bus's list.
    bool Connected() const { return slot_ && slot_->owner; }

private:
    std::shared_ptr<detail::BusSlot> slot_;
};

}  // namespace kernel
