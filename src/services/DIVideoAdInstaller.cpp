/*
 * Reads the ads settings asset and hands it, with the scene's ad system, to the container. The two
 * bindings are independent, so failing one leaves the other in place.
 */
#include "services/DIVideoAdInstaller.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "services/IronSourceSettings.h"

namespace services {

void DIVideoAdInstaller::Deserialize(platform::SceneFields& fields) {
    IronSourceSettings = fields.String("IronSourceSettings", IronSourceSettings);
    fields.Ref("videoAdSystem", videoAdSystem);
}

void DIVideoAdInstaller::InstallBindings(kernel::DiContainer& container) {
    // Inside this class the plain name IronSourceSettings means the string field, which hides the
    // struct, so the type has to be written with its namespace.
    if (auto json = platform::Content::ReadSettings(platform::Engine::Current().contentRoot(), IronSourceSettings))
        container.Bind<services::IronSourceSettings>().FromInstance(
            std::make_shared<services::IronSourceSettings>(services::IronSourceSettings::FromJson(*json)));
    if (VideoAdSystem* system = videoAdSystem.Get())
        container.Bind<VideoAdSystem>().FromInstance(system);
    else
        platform::Log::Error("#DI# DIVideoAdInstaller on '" + name() + "' has no videoAdSystem");
}

}  // namespace services
