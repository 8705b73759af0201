/*
 * Loads a small boot scene from JSON text and checks what the installer binds into the project
 * container and which calls the providers make once the scene is injected. The fixture first
 * writes the settings assets into a temporary folder, registers the component types and sets up
 * the container. Tests then bind recording services, an entry point of their own or nothing, and
 * call Load, which runs the installation. Bindings that should influence the installer therefore
 * have to be made before Load.
 */
#include "services/analytics/DIAnalyticsControllerInstaller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnalyticsTestSupport.h"
#include "kernel/KernelComponents.h"
#include "kernel/di/CompositionRoot.h"
#include "platform/core/Application.h"
#include "server/security/SecretRedactor.h"
#include "services/ServicesComponents.h"
#include "services/analytics/AnalyticsStartup.h"

namespace {

using services::AnalyticsController;
using services::AnalyticsSettings;

// A base class rather than a member, because bases are constructed before members and in the order
// listed. The folder thus exists when EngineFixture's constructor is given its root, and it is
// removed only after the engine fixture has been destroyed.
struct Content {
    testsupport::TempContent content;
};

class DIAnalyticsControllerInstallerTest : public Content, public testsupport::EngineFixture {
protected:
    DIAnalyticsControllerInstallerTest() : EngineFixture(content.root()) {
        // The two assets differ in this one value, so reading it back tells which of them was
        // used.
        content.Write("settings/Analytics.json", R"({"analyticsInDevelopmentEnabled": false})");
        content.Write("settings/AnalyticsDev.json", R"({"analyticsInDevelopmentEnabled": true})");
        content.Write("settings/Attribution.json", R"({"AndroidId": "orchard.app", "AppKey": "key-77", "AppleId": ""})");
        content.Write("settings/Sdk.json", R"({"resourceCurrencies": ["gems", "ancient_seeds"]})");
        // The scene text names components by type, so the types have to be in the registry before
        // Load.
        kernel::RegisterKernelComponents(engine.registry());
        services::RegisterServicesComponents(engine.registry());
        project->BindInstance(redactor);
    }
    // Both optional parts are spliced in as raw JSON, so each carries its own comma: the hack
    // object ends with one, the receiver field begins with one. Passing "" for the receiver
    // removes only the installer's reference; the Analytics child with its AppsFlyerGameObject
    // stays in the scene.
    void Load(bool withHack = true, const std::string& receiver = R"(,"appsFlyerGameObject":"Project/Analytics")") {
        const std::string hack = withHack ? R"({"name":"Hack","components":[{"type":"SettingsHack","settings":"AnalyticsDev"}]},)" : "";
        engine.LoadSceneFromText("Boot", R"({"objects":[)" + hack + R"({"name":"Project","components":[
              {"type":"ProjectContext"},
              {"type":"DIAnalyticsControllerInstaller","AnalyticsSettings":"Analytics","AppsFlyerSettings":"Attribution",
               "GameAnalyticsSdkSettings":"Sdk")" + receiver + R"(}],
              "children":[{"name":"Analytics","components":[{"type":"AppsFlyerGameObject"},{"type":"InitializeAnalytics"}]}]}]})",
                                 platform::LoadSceneMode::Single);
    }
    // Call this before Load. The game analytics service registers only "gems" here, not the two
    // currencies of Sdk.json.
    void BindRecordingServices() {
        project->BindInstance<platform::IGameAnalyticsService>(
            std::make_shared<platform::LocalGameAnalyticsService>(gameAnalyticsCalls, std::vector<std::string>{"gems"}));
        project->BindInstance<platform::IAppEventService>(std::make_shared<platform::LocalAppEventService>(appEventCalls));
        project->BindInstance<platform::IAttributionService>(
            std::make_shared<platform::LocalAttributionService>(attributionCalls));
    }

    std::shared_ptr<server::SecretRedactor> redactor = std::make_shared<server::SecretRedactor>();
    // Declared above root, which is constructed from it.
    std::shared_ptr<kernel::DiContainer> project = std::make_shared<kernel::DiContainer>(nullptr, "ProjectContext");
    kernel::CompositionRoot root{engine, project};
    std::shared_ptr<platform::RecordingAnalyticsCalls> gameAnalyticsCalls =
        std::make_shared<platform::RecordingAnalyticsCalls>();
    std::shared_ptr<platform::RecordingAnalyticsCalls> appEventCalls = std::make_shared<platform::RecordingAnalyticsCalls>();
    std::shared_ptr<platform::RecordingAnalyticsCalls> attributionCalls =
        std::make_shared<platform::RecordingAnalyticsCalls>();
};

}  // namespace

TEST_F(DIAnalyticsControllerInstallerTest, TheHubIsTheEntryPointAndItsProvidersStartWhenTheSceneIsInjected) {
    BindRecordingServices();
    Load();
    auto entry = project->Resolve<kernel::IAnalyticsProvider>();
    // Interface and concrete type must lead to one object; two hubs would mean two sets of
    // providers.
    EXPECT_EQ(entry.get(), project->Resolve<AnalyticsController>().get());
    EXPECT_EQ(gameAnalyticsCalls->Named("Initialize").size(), 1u);
    EXPECT_EQ(appEventCalls->lines, (std::vector<std::string>{R"({"call":"Init"})", R"({"call":"ActivateApp"})"}));
    // The recorded call tells that a key was given but does not contain it.
    EXPECT_EQ(attributionCalls->Named("InitSdk"),
              std::vector<std::string>{R"({"call":"InitSdk","devKeyGiven":true,"appId":"orchard.app"})"});
    EXPECT_EQ(attributionCalls->Named("Log").size(), 1u) << "the scene's receiver got the conversion data";
    EXPECT_EQ(redactor->Redact("key-77"), server::SecretRedactor::kMask) << "the service key is a secret";
    EXPECT_EQ(project->Resolve<services::AppsFlyerSettings>()->AndroidId, "orchard.app");
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(DIAnalyticsControllerInstallerTest, ADebugBuildTakesTheSettingsHacksAssetAndAReleaseBuildTheInstallers) {
    BindRecordingServices();
    Load();
    // One expectation serves both kinds of build: kDebugBuild true expects the value of
    // AnalyticsDev, false expects the value of Analytics. A single run covers only the kind it was
    // compiled as.
    EXPECT_EQ(project->Resolve<AnalyticsSettings>()->analyticsInDevelopmentEnabled, AnalyticsSettings::kDebugBuild);
}

TEST_F(DIAnalyticsControllerInstallerTest, WithoutBoundServicesTheLocalOnesWriteIntoTheDataFolder) {
    // Set before Load, since the local services created there write below this path. It lies
    // inside the temporary folder, so the files go away with it.
    platform::Application::Current().persistentDataPath = content.root() + "/data";
    Load(false);
    std::ifstream in(content.root() + "/data/analytics/game_analytics.jsonl");
    std::string first;
    // Only the first line is read: Initialize has to be the first recorded call, with the
    // currencies in the order of Sdk.json.
    std::getline(in, first);
    EXPECT_NE(first.find(R"("call":"Initialize","resourceCurrencies":["gems","ancient_seeds"])"), std::string::npos) << first;
    for (const char* service : {"app_events", "attribution"})
        EXPECT_TRUE(std::filesystem::exists(content.root() + "/data/analytics/" + service + ".jsonl")) << service;
    std::ifstream attribution(content.root() + "/data/analytics/attribution.jsonl");
    // The whole file is searched, so the key may not appear in any recorded call.
    std::string all((std::istreambuf_iterator<char>(attribution)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("key-77"), std::string::npos);
}

TEST_F(DIAnalyticsControllerInstallerTest, ATestsOwnEntryPointStaysAndIsTheOneStarted) {
    BindRecordingServices();
    auto own = std::make_shared<testsupport::RecordingAnalytics>();
    // Bound ahead of Load, so the installer finds the interface taken and leaves it. The count of
    // 1 shows that the starter goes through the interface, while the concrete hub is still bound
    // beside it.
    project->BindInstance<kernel::IAnalyticsProvider>(own);
    Load();
    EXPECT_EQ(project->Resolve<kernel::IAnalyticsProvider>(), own);
    EXPECT_EQ(own->initializeCount, 1);
    EXPECT_TRUE(project->HasBinding<AnalyticsController>());
}

TEST_F(DIAnalyticsControllerInstallerTest, WithoutItsReceiverTheInstallerSaysSoAndTheHubStillStarts) {
    BindRecordingServices();
    Load(true, "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "#DI# DIAnalyticsControllerInstaller on 'Project' has no appsFlyerGameObject"));
    // Tracking starts without the receiver. What is lost is the Log call, which the first test
    // sees when the receiver gets the conversion data.
    EXPECT_EQ(attributionCalls->Named("StartTracking").size(), 1u);
    EXPECT_TRUE(attributionCalls->Named("Log").empty());
}
