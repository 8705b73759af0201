/*
 * Turns the fields of a scene object into the container's bindings for purchases. Deserialize
 * notes the name of the settings asset and looks up the two scene components; InstallBindings uses
 * what it noted, so it has to run after the fields and their object references are read. A missing
 * part is logged as an error and the remaining bindings are still made.
 */
#include "services/store/DIInAppInstaller.h"

#include <nlohmann/json.hpp>

#include "data/InAppSettings.h"
#include "data/PendingPurchases.h"
#include "platform/assets/Content.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "services/store/InAppSystem.h"
#include "services/store/InGameSystem.h"
#include "services/store/NativeInAppSystemYondra.h"

namespace services {

void DIInAppInstaller::Deserialize(platform::SceneFields& fields) {
    Installer::Deserialize(fields);
    InAppSettings = fields.String("InAppSettings", InAppSettings);
    // A null object, or one without the component, leaves the reference null; InstallBindings then
    // logs the error and skips that binding.
    fields.Object("nativeInAppSystem", [this](platform::GameObject* o) {
        nativeInAppSystem = o ? o->GetComponent<NativeInAppSystemYondra>() : nullptr;
    });
    fields.Object("inAppSystem",
                  [this](platform::GameObject* o) { inAppSystem = o ? o->GetComponent<InAppSystem>() : nullptr; });
}

void DIInAppInstaller::InstallBindings(kernel::DiContainer& container) {
    // Starts with the defaults and is bound in either case, so a settings asset that cannot be
    // read does not leave the type unbound.
    auto settings = std::make_shared<corebase::InAppSettings>();
    if (auto json = platform::Content::ReadSettings(platform::Engine::Current().contentRoot(), InAppSettings))
        *settings = corebase::InAppSettings::FromJson(*json);
    else
        platform::Log::Error("#DI# DIInAppInstaller: the settings asset '" + InAppSettings +
                             "' cannot be read; the defaults stand");
    container.Bind<corebase::InAppSettings>().FromInstance(settings);
    // All three types are bound to the one scene component, so whoever asks for the interface
    // shares its state with whoever asks for the class.
    if (NativeInAppSystemYondra* native = nativeInAppSystem.Get())
        container.Bind<NativeInAppSystemYondra, NativeInAppSystem, corebase::INativeInAppSystem>().FromInstance(native);
    else
        platform::Log::Error("#DI# DIInAppInstaller on '" + name() + "' has no nativeInAppSystem");
    if (InAppSystem* system = inAppSystem.Get())
        container.Bind<InAppSystem, IInAppSystem>().FromInstance(system);
    else
        platform::Log::Error("#DI# DIInAppInstaller on '" + name() + "' has no inAppSystem");
    container.Bind<InGameSystem, IInGameSystem>().To<InGameSystem>().AsSingle();
    container.Bind<corebase::PendingPurchases>().FromInstance(std::make_shared<corebase::PendingPurchases>(
        platform::Application::Current().persistentDataPath));
}

}  // namespace services
