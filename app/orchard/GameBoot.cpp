#include "GameBoot.h"

#include <nlohmann/json.hpp>

#include "kernel/KernelComponents.h"
#include "kernel/KernelSettings.h"
#include "kernel/MessageBus.h"
#include "kernel/TaskManagerSettings.h"
#include "platform/Content.h"
#include "platform/Log.h"
#include "presentation/MenuComponents.h"

namespace orchard {
GameBoot::GameBoot(platform::Engine& engine) : engine_(engine), container_(std::make_shared<kernel::DiContainer>(nullptr, "ProjectContext")) {}

bool GameBoot::Start() {
    const std::string& root = engine_.contentRoot();
    auto kernelJson = platform::Content::ReadSettings(root, "KernelSettings");
    auto taskJson = platform::Content::ReadSettings(root, "TaskManagerSettings");
    if (!kernelJson || !taskJson) return false;
    auto kernelSettings = std::make_shared<kernel::KernelSettings>(kernel::KernelSettings::FromJson(*kernelJson));
    auto taskSettings = std::make_shared<kernel::TaskManagerSettings>(kernel::TaskManagerSettings::FromJson(*taskJson));
    auto bus = std::make_shared<kernel::MessageBusController>();

    container_->BindInstance(kernelSettings);
    container_->BindInstance(taskSettings);
    container_->BindInstance<kernel::IMessageBus>(bus);
    container_->BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);

    kernel::RegisterKernelComponents(engine_.registry());
    presentation::RegisterMenuComponents(engine_.registry());
    auto container = container_;
    engine_.SetInjector([container](platform::Scene&, const std::vector<platform::Component*>& added) {
        for (auto* c : added)
            if (auto* i = dynamic_cast<kernel::IInjectable*>(c); i && c->IsAlive()) i->Inject(*container);
        for (auto* c : added)
            if (c->IsAlive()) c->OnInject();
    });

    const kernel::SceneModel* initial = kernelSettings->GetSceneById(kernelSettings->initialSceneId);
    if (!initial) {
        platform::Log::Error("orchard: the start-up scene (id " + std::to_string(kernelSettings->initialSceneId) +
                             ") is not in KernelSettings");
        return false;
    }
    platform::Log::Info("orchard: booting from " + root + ", start-up scene " + initial->sceneName);
    return engine_.LoadScene(initial->sceneName, platform::LoadSceneMode::Single) != nullptr;
}

}  // namespace orchard
