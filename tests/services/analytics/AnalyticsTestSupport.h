/*
 * Builds the object graph that analytics tests share: a helper makes the static data, and a
 * fixture wires settings, services, providers and hub together. A record sent to a provider
 * reaches its service, which adds a JSON line to that service's call list, and Parsed turns those
 * lines back into objects. Member initialisers create most of the graph in declaration order; the
 * constructor body adds the parts that need a component in an engine scene.
 */
#pragma once
// The analytics hub with its real providers over the local services, each
// service writing into its own recording of calls; the static data defines
// the premium "gems" and the plain "ancient_seeds".
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "data/GameStaticModel.h"
#include "platform/device/PreferenceStore.h"
#include "platform/analytics/AppEventService.h"
#include "platform/analytics/AttributionService.h"
#include "platform/analytics/GameAnalyticsService.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/AppsFlyerAnalyticsProvider.h"
#include "services/analytics/AppsFlyerGameObject.h"
#include "services/analytics/EditorAnalyticsProvider.h"
#include "services/analytics/FacebookAnalyticsProvider.h"
#include "services/analytics/GameAnalyticsProvider.h"

namespace testsupport {

// The given provider becomes the model's own analytics, so a test can look at what the model
// itself reports. Preferences live in memory, so nothing carries over from one test to the next.
inline std::shared_ptr<corebase::GameStaticModel<>> StaticDataWithResources(
    std::shared_ptr<kernel::IAnalyticsProvider> analytics) {
    corebase::GameStaticModelServices services;
    services.analytics = std::move(analytics);
    services.preferences = std::make_shared<platform::MemoryPreferenceStore>();
    auto model = std::make_shared<corebase::GameStaticModel<>>(services);
    auto gems = std::make_shared<corebase::ResourceStaticModel>();
    gems->id = "gems";
    gems->premium = true;
    // The map key repeats the record's id; keep the two equal when adding a resource.
    model->resources["gems"] = gems;
    auto seeds = std::make_shared<corebase::ResourceStaticModel>();
    seeds->id = "ancient_seeds";
    model->resources["ancient_seeds"] = seeds;
    return model;
}

class AnalyticsHubFixture : public EngineFixture {
protected:
    using Calls = platform::RecordingAnalyticsCalls;

    // All members are initialised before this body runs, so it can use the settings, static data
    // and attribution service. The AppsFlyer provider is made here because it takes the scene's
    // receiver, and the hub comes last because it takes all four providers; as a member
    // initialiser it would be handed a null AppsFlyer provider.
    AnalyticsHubFixture() {
        settings->isDebugBuild = false;  // a release build: everything is sent
        appsFlyerSettings->AndroidId = "orchard.app";
        appsFlyerSettings->AppKey = "key-123";
        receiver = engine.CreateScene("Boot")->CreateRoot("Analytics")->AddComponent<services::AppsFlyerGameObject>();
        receiver->service = attribution;
        appsFlyerProvider = std::make_shared<services::AppsFlyerAnalyticsProvider>(settings, appsFlyerSettings, receiver,
                                                                                   StaticData(), attribution);
        hub = std::make_shared<services::AnalyticsController>(gameAnalyticsProvider, facebookProvider,
                                                               appsFlyerProvider, editorProvider);
    }

    // The lambda looks up the staticData member at each call, so a model assigned later is found
    // as well. It captures the fixture itself and must not be called after the fixture is gone.
    services::StaticModelSource StaticData() {
        return [this] { return staticData.get(); };
    }

    // The calls of one service after the start-up calls, as parsed JSON.
    static std::vector<nlohmann::ordered_json> Parsed(const Calls& calls, size_t from = 0) {
        std::vector<nlohmann::ordered_json> out;
        // With five lines and from = 3 the result holds the lines at index 3 and 4; a from at or
        // past the end gives an empty list. A line that is not valid JSON makes parse throw and
        // fails the test.
        for (size_t i = from; i < calls.lines.size(); ++i) out.push_back(nlohmann::ordered_json::parse(calls.lines[i]));
        return out;
    }

    std::shared_ptr<services::AnalyticsSettings> settings = std::make_shared<services::AnalyticsSettings>();
    std::shared_ptr<services::AppsFlyerSettings> appsFlyerSettings = std::make_shared<services::AppsFlyerSettings>();
    // Reports made by the static model land here, apart from the calls of the hub's services.
    // Declared before staticData, which is built from it.
    std::shared_ptr<RecordingAnalytics> missingReports = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<corebase::GameStaticModel<>> staticData = StaticDataWithResources(missingReports);

    // Each list is shared by one service and the fixture, so tests read what the service wrote.
    // The lists come before the services that take them.
    std::shared_ptr<Calls> gameAnalyticsCalls = std::make_shared<Calls>();
    std::shared_ptr<Calls> appEventCalls = std::make_shared<Calls>();
    std::shared_ptr<Calls> attributionCalls = std::make_shared<Calls>();
    std::shared_ptr<platform::LocalGameAnalyticsService> gameAnalytics =
        std::make_shared<platform::LocalGameAnalyticsService>(gameAnalyticsCalls,
                                                              std::vector<std::string>{"gems", "ancient_seeds"});
    std::shared_ptr<platform::LocalAppEventService> appEvents =
        std::make_shared<platform::LocalAppEventService>(appEventCalls);
    std::shared_ptr<platform::LocalAttributionService> attribution =
        std::make_shared<platform::LocalAttributionService>(attributionCalls);

    // A plain pointer to a component created in the scene; the fixture does not delete it.
    services::AppsFlyerGameObject* receiver = nullptr;
    std::shared_ptr<services::GameAnalyticsProvider> gameAnalyticsProvider =
        std::make_shared<services::GameAnalyticsProvider>(settings, gameAnalytics);
    std::shared_ptr<services::FacebookAnalyticsProvider> facebookProvider =
        std::make_shared<services::FacebookAnalyticsProvider>(settings, StaticData(), appEvents);
    std::shared_ptr<services::AppsFlyerAnalyticsProvider> appsFlyerProvider;
    std::shared_ptr<services::EditorAnalyticsProvider> editorProvider =
        std::make_shared<services::EditorAnalyticsProvider>();
    std::shared_ptr<services::AnalyticsController> hub;
};

}  // namespace testsupport
