/*
 * Wires the analytics services, providers, hub and settings into the container. Local services are
 * added only where none is bound, the providers are registered as factories that resolve their
 * dependencies from the container, and the hub's factory gathers the four providers. The settings
 * and the redactor's extra secret are handled directly during installation. Factories and direct
 * lookups thus see the container at different times, which decides what must be bound before this
 * installer runs.
 */
#include "services/analytics/DIAnalyticsControllerInstaller.h"

#include "data/IGameStaticModel.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "platform/analytics/AnalyticsJournal.h"
#include "platform/analytics/AppEventService.h"
#include "platform/analytics/AttributionService.h"
#include "platform/analytics/GameAnalyticsService.h"
#include "server/security/SecretRedactor.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/analytics/AppsFlyerAnalyticsProvider.h"
#include "services/analytics/AppsFlyerSettings.h"
#include "services/analytics/EditorAnalyticsProvider.h"
#include "services/analytics/FacebookAnalyticsProvider.h"
#include "services/analytics/GameAnalyticsProvider.h"
#include "services/analytics/SettingsHack.h"

namespace services {

using kernel::DiContainer;

namespace {

// The container holds the providers, so it outlives every lookup.
StaticModelSource StaticData(DiContainer& container) {
    // The model is looked up at each call, not when the provider is built, so it may be bound
    // later, and an unbound one gives null. The temporary shared_ptr is gone on return, so the raw
    // pointer is good only while something else owns the model.
    return [&container] { return container.TryResolve<corebase::IGameStaticModel>().get(); };
}

}  // namespace

void DIAnalyticsControllerInstaller::Deserialize(platform::SceneFields& fields) {
    // These string members share their names with the settings types and hide them inside the
    // class, which is why the methods below write services::AnalyticsSettings when they mean the
    // type.
    AnalyticsSettings = fields.String("AnalyticsSettings", AnalyticsSettings);
    AppsFlyerSettings = fields.String("AppsFlyerSettings", AppsFlyerSettings);
    GameAnalyticsSdkSettings = fields.String("GameAnalyticsSdkSettings", GameAnalyticsSdkSettings);
    fields.Ref("appsFlyerGameObject", appsFlyerGameObject);
}

// The provider factories resolve settings that are bound only in the last step, so no provider or
// hub may be resolved until this method has finished.
void DIAnalyticsControllerInstaller::InstallBindings(DiContainer& container) {
    BindLocalServices(container);
    BindProviders(container);
    BindSettings(container);
}

void DIAnalyticsControllerInstaller::BindLocalServices(DiContainer& container) {
    const std::string dataFolder = platform::Application::Current().persistentDataPath;
    // Holds dataFolder by reference, which is fine because the lambda is used only within this
    // method; each call makes a separate journal.
    auto journal = [&dataFolder](const char* service) {
        return std::make_shared<platform::AnalyticsJournal>(dataFolder, service);
    };
    // The currency asset is read only when the local service is needed; if it cannot be loaded,
    // the service gets an empty currency list.
    if (!container.HasBinding<platform::IGameAnalyticsService>()) {
        auto sdk = services::GameAnalyticsSdkSettings::Load(GameAnalyticsSdkSettings);
        container.BindInstance<platform::IGameAnalyticsService>(std::make_shared<platform::LocalGameAnalyticsService>(
            journal(platform::LocalGameAnalyticsService::kJournalName),
            sdk ? sdk->resourceCurrencies : std::vector<std::string>{}));
    }
    if (!container.HasBinding<platform::IAppEventService>())
        container.BindInstance<platform::IAppEventService>(
            std::make_shared<platform::LocalAppEventService>(journal(platform::LocalAppEventService::kJournalName)));
    if (!container.HasBinding<platform::IAttributionService>())
        container.BindInstance<platform::IAttributionService>(
            std::make_shared<platform::LocalAttributionService>(journal(platform::LocalAttributionService::kJournalName)));
}

void DIAnalyticsControllerInstaller::BindProviders(DiContainer& container) {
    container.Bind<GameAnalyticsProvider>()
        .FromMethod<GameAnalyticsProvider>([](DiContainer& c) {
            return std::make_shared<GameAnalyticsProvider>(c.Resolve<services::AnalyticsSettings>(),
                                                           c.Resolve<platform::IGameAnalyticsService>());
        })
        .AsSingle();
    container.Bind<FacebookAnalyticsProvider>()
        .FromMethod<FacebookAnalyticsProvider>([](DiContainer& c) {
            return std::make_shared<FacebookAnalyticsProvider>(c.Resolve<services::AnalyticsSettings>(),
                                                               StaticData(c), c.Resolve<platform::IAppEventService>());
        })
        .AsSingle();
    container.Bind<AppsFlyerAnalyticsProvider>()
        .FromMethod<AppsFlyerAnalyticsProvider>([](DiContainer& c) {
            // The receiver and the service settings are optional, hence TryResolve: a missing
            // receiver becomes an empty reference, and the provider replaces missing settings with
            // empty ones.
            auto receiver = c.TryResolve<AppsFlyerGameObject>();
            return std::make_shared<AppsFlyerAnalyticsProvider>(
                c.Resolve<services::AnalyticsSettings>(), c.TryResolve<services::AppsFlyerSettings>(),
                platform::Ref<platform::IConversionDataListener>(receiver.get()), StaticData(c),
                c.Resolve<platform::IAttributionService>());
        })
        .AsSingle();

    // Looked up now rather than in the hub's factory, so the redactor must be bound before this
    // installer runs; otherwise the hub is built without one and passes records on unredacted.
    auto redactor = container.TryResolve<server::SecretRedactor>();
    if (auto appsFlyer = services::AppsFlyerSettings::Load(AppsFlyerSettings)) {
        // The key is registered during installation, before the hub exists to send a record that
        // might contain it.
        if (redactor) redactor->AddSecret(appsFlyer->AppKey);
        container.Bind<services::AppsFlyerSettings>().FromInstance(appsFlyer);
    }
    // An unset receiver is logged but does not stop the installation; attribution then runs
    // without a listener for conversion data.
    if (AppsFlyerGameObject* receiver = appsFlyerGameObject.Get())
        container.Bind<AppsFlyerGameObject>().FromInstance(receiver);
    else
        platform::Log::Error("#DI# DIAnalyticsControllerInstaller on '" + name() + "' has no appsFlyerGameObject");
    container.Bind<EditorAnalyticsProvider>().AsSingle();

    // Asked before the hub is bound below, since that binding would itself make the answer true.
    const bool ownEntryPoint = !container.HasBinding<kernel::IAnalyticsProvider>();
    auto hub = [redactor = std::shared_ptr<const server::SecretRedactor>(redactor)](DiContainer& c) {
        return std::make_shared<AnalyticsController>(c.Resolve<GameAnalyticsProvider>(),
                                                     c.Resolve<FacebookAnalyticsProvider>(),
                                                     c.Resolve<AppsFlyerAnalyticsProvider>(),
                                                     c.Resolve<EditorAnalyticsProvider>(), redactor);
    };
    // One Bind call covers both types, so a lookup by either gives the same hub. If an entry point
    // already exists, it is kept and the hub can be reached only by its own type.
    if (ownEntryPoint)
        container.Bind<AnalyticsController, kernel::IAnalyticsProvider>().FromMethod<AnalyticsController>(hub).AsSingle();
    else
        container.Bind<AnalyticsController>().FromMethod<AnalyticsController>(hub).AsSingle();
}

void DIAnalyticsControllerInstaller::BindSettings(DiContainer& container) {
    std::shared_ptr<services::AnalyticsSettings> settings;
    // Of several hacks, the last one found that carries settings wins; those without are passed
    // over. With two hacks of which only the first has settings, the first one's are used. A
    // release build skips the search.
    if (services::AnalyticsSettings::kDebugBuild)
        for (SettingsHack* hack : platform::Engine::Current().FindObjectsOfType<SettingsHack>())
            if (hack->settings) settings = hack->settings;
    // The argument is the member string, the asset's name, and the asset is loaded only when no
    // hack supplied settings.
    if (!settings) settings = services::AnalyticsSettings::Load(AnalyticsSettings);
    if (!settings) settings = std::make_shared<services::AnalyticsSettings>();  // logged: analytics stay off in development
    // Both fallbacks have run by now, so the bound settings are never null.
    container.Bind<services::AnalyticsSettings>().FromInstance(settings);
}

}  // namespace services
