/*
 * Fills a container with bindings and then drives it from the component's own callbacks.
 * Deserialize records where installers are looked for, Install uses that to fill the container,
 * and Update and OnDestroy pass through to it.
 */
#include "kernel/di/Context.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"

namespace kernel {

void Context::Deserialize(platform::SceneFields& fields) {
    // An empty list still counts as a list: it runs no installers, whereas a missing field makes
    // Installers search the hierarchy.
    hasInstallerList_ = fields.Has("installers");
    fields.Objects("installers", [this](std::vector<platform::GameObject*> objects) {
        installerObjects_.assign(objects.begin(), objects.end());
    });
}

std::vector<Installer*> Context::Installers() const {
    std::vector<Installer*> out;
    auto collect = [&out](platform::GameObject& o) {
        for (auto* i : o.GetComponents<Installer>()) out.push_back(i);
    };
    if (hasInstallerList_) {
        for (const auto& ref : installerObjects_)
            if (auto* o = ref.Get()) collect(*o);
    } else if (auto* self = gameObject()) {
        self->Walk(collect);
    }
    return out;
}

void Context::Install(std::shared_ptr<DiContainer> container) {
    container_ = std::move(container);
    for (auto* installer : Installers()) {
        // Bindings an installer made before it threw stay in the container.
        try {
            installer->InstallBindings(*container_);
        } catch (const std::exception& e) {
            platform::Log::Error("#DI# Installer " + installer->TypeName() + " on '" + installer->name() +
                                 "' failed: " + e.what());
        }
    }
}

void Context::Update() {
    if (container_) container_->Tick();
}

void Context::OnDestroy() {
    // A context that was never installed, such as an ignored second ProjectContext, has no
    // container.
    if (container_) container_->Dispose();
}

}  // namespace kernel
