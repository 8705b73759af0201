#pragma once
// Kernel-level helpers: a project container, an injector for scenes built in
// tests, and a bus spy that records events for order assertions.
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "kernel/tasks/TaskEvents.h"
#include "kernel/tasks/TaskManagerSettings.h"

namespace testsupport {

// Calls Inject on every new injectable component, then OnInject on all of them.
inline void InstallInjector(platform::Engine& engine, std::shared_ptr<kernel::DiContainer> container) {
    engine.SetInjector([container](platform::Scene&, const std::vector<platform::Component*>& added) {
        for (auto* c : added)
            if (auto* i = dynamic_cast<kernel::IInjectable*>(c); i && c->IsAlive()) i->Inject(*container);
        for (auto* c : added)
            if (c->IsAlive()) c->OnInject();
    });
}

// Records the loading events it sees, as text, in order.
class BusSpy {
public:
    explicit BusSpy(kernel::IMessageBus& bus) : bus_(bus) {
        bus_.Subscribe<kernel::LoadingStartEvent, &BusSpy::OnStart>(this);
        bus_.Subscribe<kernel::LoadingEndEvent, &BusSpy::OnEnd>(this);
    }
    ~BusSpy() {
        bus_.UnSubscribe<kernel::LoadingStartEvent, &BusSpy::OnStart>(this);
        bus_.UnSubscribe<kernel::LoadingEndEvent, &BusSpy::OnEnd>(this);
    }
    std::vector<std::string> events;
    std::vector<kernel::LoadingEndEvent> ends;

private:
    void OnStart(const kernel::LoadingStartEvent&) { events.push_back("LoadingStart"); }
    void OnEnd(const kernel::LoadingEndEvent& e) {
        events.push_back("LoadingEnd");
        ends.push_back(e);
    }
    kernel::IMessageBus& bus_;
};

// An engine with a project container holding the task settings and the bus.
class KernelFixture : public EngineFixture {
protected:
    explicit KernelFixture(const std::string& contentRoot = ContentRoot()) : EngineFixture(contentRoot) {
        container->BindInstance(taskSettings);
        container->BindInstance<kernel::IMessageBus>(bus);
        container->BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        InstallInjector(engine, container);
    }
    std::shared_ptr<kernel::DiContainer> container = std::make_shared<kernel::DiContainer>();
    std::shared_ptr<kernel::TaskManagerSettings> taskSettings = std::make_shared<kernel::TaskManagerSettings>();
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
};

}  // namespace testsupport
