/*
 * Reads the funnel names when bindings are installed and later turns the player's index into a
 * name. The installer fills FunnelSettings, and FunnelSystem gets it and the user model by
 * injection. HasFunnel and FunnelId read the index anew at each call, so a changed account value
 * shows at once.
 */
#include "liveops/FunnelSystem.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "server/account/UserModel.h"

namespace corebase {

void FunnelSystem::Inject(kernel::DiContainer& container) {
    settings = container.TryResolve<FunnelSettings>();
    userModel = container.TryResolve<server::UserModel>("localplayer");
}

int FunnelSystem::funnel() const { return userModel ? userModel->funnel : -1; }

// Testing for a negative index first keeps -1, the value without a user model, from becoming a
// huge size_t. With three names, 0 to 2 pass.
bool FunnelSystem::HasFunnel() const {
    const int index = funnel();
    return settings && index >= 0 && static_cast<size_t>(index) < settings->funnelNames.size();
}

std::string FunnelSystem::FunnelId() const {
    return HasFunnel() ? settings->funnelNames[static_cast<size_t>(funnel())] : std::string();
}

void FunnelSystemInstaller::Deserialize(platform::SceneFields& fields) {
    Installer::Deserialize(fields);
    FunnelSettingsAsset = fields.String("FunnelSettings", FunnelSettingsAsset);
}

void FunnelSystemInstaller::InstallBindings(kernel::DiContainer& container) {
    auto settings = std::make_shared<FunnelSettings>();
    if (auto json = platform::Content::ReadSettings(platform::Engine::Current().contentRoot(), FunnelSettingsAsset)) {
        auto names = json->find("funnelNames");
        if (names != json->end() && names->is_array())
            for (const auto& n : *names)
                if (n.is_string()) settings->funnelNames.push_back(n.get<std::string>());
    } else {
        platform::Log::Error("#DI# FunnelSystemInstaller: the settings asset '" + FunnelSettingsAsset +
                             "' cannot be read; no funnels");
    }
    // Bound even when no names were read; the list is then empty and HasFunnel gives false.
    container.Bind<FunnelSettings>().FromInstance(settings);
    container.Bind<FunnelSystem, IFunnelSystem>().To<FunnelSystem>().AsSingle();
}

}  // namespace corebase
