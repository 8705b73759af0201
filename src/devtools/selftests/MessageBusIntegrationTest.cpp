/*
 * Connects a handler on the plain bus, keeping the connection in a member, then notifies one event
 * through the global subscriber; only the handler reports a pass.
 */
#include "devtools/selftests/MessageBusIntegrationTest.h"

#include "devtools/selftests/IntegrationTest.h"
#include "devtools/selftests/Test.h"

namespace devtools {

void MessageBusIntegrationTest::DoTest() {
    kernel::DiContainer& container = Test::SceneContainer();
    subscription_ = container.Resolve<kernel::IMessageBus>()->Connect<EventDemo, &MessageBusIntegrationTest::OnEventDemo>(this);
    container.Resolve<kernel::IMessageBusGlobalSubscriber>()->Notify(EventDemo{});
}

void MessageBusIntegrationTest::OnEventDemo(const EventDemo&) { IntegrationTest::Pass(); }

}  // namespace devtools
