#pragma once
// The message bus self-test (scene "TestMessageBus"): a handler subscribed on
// the plain bus receives an event notified through the global subscriber.
#include "kernel/bus/BusConnection.h"
#include "kernel/bus/MessageBus.h"
#include "platform/scene/Component.h"

namespace devtools {

// The bus event of the self-test; it carries nothing.
struct EventDemo : kernel::IMessageBusEvent {};

class MessageBusIntegrationTest : public platform::Component {
public:
    void Start() override { DoTest(); }
    void DoTest();

private:
    void OnEventDemo(const EventDemo& event);
    kernel::BusConnection subscription_;
};

// A scene component of the bus test scene that does nothing.
class MessageBusTester : public platform::Component {};

}  // namespace devtools
