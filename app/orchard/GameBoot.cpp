#include "GameBoot.h"

#include <nlohmann/json.hpp>

#include "kernel/KernelComponents.h"
#include "kernel/KernelSettings.h"
#include "platform/Content.h"
#include "platform/Log.h"
#include "presentation/MenuComponents.h"
#include "presentation/PresentationComponents.h"

namespace orchard {
GameBoot::GameBoot(platform::Engine& engine) : engine_(engine), root_(engine) {}

bool GameBoot::Start() {
    const std::string& root = engine_.contentRoot();
    // Only to find the start-up scene; the installers bind the settings the game uses.
    auto kernelJson = platform::Content::ReadSettings(root, "KernelSettings");
    if (!kernelJson) return false;
    auto kernelSettings = kernel::KernelSettings::FromJson(*kernelJson);
    kernel::RegisterKernelComponents(engine_.registry());
    presentation::RegisterMenuComponents(engine_.registry());
    presentation::RegisterPresentationComponents(engine_.registry());

    const kernel::SceneModel* initial = kernelSettings.GetSceneById(kernelSettings.initialSceneId);
    if (!initial) {
        platform::Log::Error("orchard: the start-up scene (id " + std::to_string(kernelSettings.initialSceneId) +
                             ") is not in KernelSettings");
        return false;
    }
    platform::Log::Info("orchard: booting from " + root + ", start-up scene " + initial->sceneName);
    return engine_.LoadScene(initial->sceneName, platform::LoadSceneMode::Single) != nullptr;
}

}  // namespace orchard
