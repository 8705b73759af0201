#pragma once
// The services a login against orchard-server needs, bound into a test's
// container: the bus, JSON, the device's preferences and packaged texts, the
// analytics entry point, the transport, the server settings, the data
// containers, and a scene object with the call engine and the downloader.
// The caller adds its own bindings and starts the container.
#include <memory>
#include <string>

#include "RecordingAnalytics.h"
#include "data/DataInstallers.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/TextResources.h"
#include "platform/core/Engine.h"
#include "platform/device/CacheFiles.h"
#include "platform/device/PreferenceStore.h"
#include "platform/net/HttpTransport.h"
#include "server/CoreServerSettings.h"
#include "server/DICoreServerInstaller.h"
#include "server/engine/GenericDownloader.h"
#include "server/engine/WebCallJsonEngine.h"

namespace testsupport {

struct LoginServices {
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<platform::MemoryTextResources> packaged = std::make_shared<platform::MemoryTextResources>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // The device's cache files (the game data's text), kept across starts as the preferences are.
    std::shared_ptr<platform::MemoryCacheFiles> cache = std::make_shared<platform::MemoryCacheFiles>();

    // The server object, in a new scene of that name.
    platform::GameObject* Install(kernel::DiContainer& c, platform::Engine& engine, const std::string& sceneName,
                 std::shared_ptr<server::CoreServerSettings> settings,
                 std::shared_ptr<platform::IPreferenceStore> prefs, platform::IHttpTransport& transport) const {
        c.BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        c.Bind<kernel::JsonSystem, kernel::IJsonSystem>().AsSingle();
        c.BindInstance<platform::IPreferenceStore>(std::move(prefs));
        c.BindInstance<platform::ICacheFiles>(cache);
        c.BindInstance<platform::ITextResources>(packaged);
        c.BindInstance<kernel::IAnalyticsProvider>(analytics);
        c.BindInstance<platform::IHttpTransport>(
            std::shared_ptr<platform::IHttpTransport>(&transport, [](platform::IHttpTransport*) {}));
        c.BindInstance(std::move(settings));
        corebase::DIGameDataInstaller().InstallBindings(c);
        auto* object = engine.CreateScene(sceneName)->CreateRoot("Server");
        auto* callEngine = object->AddComponent<server::WebCallJsonEngine>();
        auto* downloader = object->AddComponent<server::GenericDownloader>();
        object->AddComponent<server::DICoreServerInstaller>()->InstallBindings(c);
        callEngine->Inject(c);
        downloader->Inject(c);
        return object;
    }
};

}  // namespace testsupport
