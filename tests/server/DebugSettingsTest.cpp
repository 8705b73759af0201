/*
 * Loads the debug settings component from a scene, as the game would, and checks the records it
 * reads from a JSON asset and binds into a container. A test writes the asset into a temporary
 * content folder, loads the scene, and then either reads the component's fields or resolves the
 * same records through the container. The last test follows one record into the assertion system
 * that uses it.
 */
#include "server/DebugSettings.h"

#include <gtest/gtest.h>

#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "kernel/KernelComponents.h"
#include "kernel/assertions/DiAssertionSystemInstaller.h"
#include "server/ServerComponents.h"

using namespace server;

namespace {

class DebugSettingsTest : public ::testing::Test {
protected:
    DebugSettingsTest() {
        // Registered before a scene is loaded, since the scene text refers to components by type
        // name.
        kernel::RegisterKernelComponents(engine.registry());
        RegisterServerComponents(engine.registry());
    }
    // The installer as a scene builds it.
    DebugSettings* Load(const std::string& fields) {
        // The fields are spliced in straight after the type, so the argument has to begin with a
        // comma. An empty string leaves a component with only its type.
        auto* scene = engine.LoadSceneFromText(
            "Debug", R"({"objects":[{"name":"Settings","components":[{"type":"DebugSettings")" + fields + "}]}]}",
            platform::LoadSceneMode::Single);
        return scene ? engine.Find("Settings")->GetComponent<DebugSettings>() : nullptr;
    }

    // Declared before the engine, which takes the folder's path when it is constructed.
    testsupport::TempContent content;
    platform::Engine engine{content.root()};
    platform::CapturingLogSink log;
};

}  // namespace

TEST_F(DebugSettingsTest, BindsBothRecordsOfTheAssetAsInstances) {
    // The asset must exist before Load, because the component reads it while the scene is built.
    // The name in the "settings" field selects the file under settings/.
    content.Write("settings/DebugSettings.json", R"({
        "WebCallEngineSettings": {"SendDelay": 0.5, "ReceiveDelay": 2},
        "AssertionSystem": {"ShowPopupOnError": false, "SendAnalyticOnError": false}})");
    DebugSettings* settings = Load(R"(, "settings": "DebugSettings")");
    ASSERT_NE(settings, nullptr);
    kernel::DiContainer container;
    settings->InstallBindings(container);
    auto engineSettings = container.Resolve<WebCallJsonEngineSettings>();
    // Pointer equality: the container hands out the component's own record and not a copy, so a
    // later change to it reaches whoever resolved it.
    EXPECT_EQ(engineSettings, settings->WebCallEngineSettings);
    EXPECT_EQ(engineSettings->SendDelay, 0.5f);
    EXPECT_EQ(engineSettings->ReceiveDelay, 2.0f);
    auto assertion = container.Resolve<kernel::AssertionSystemSettings>();
    EXPECT_EQ(assertion, settings->AssertionSystem);
    EXPECT_FALSE(assertion->ShowPopupOnError);
    EXPECT_FALSE(assertion->SendAnalyticOnError);
}

TEST_F(DebugSettingsTest, MissingOrMalformedValuesKeepTheDefaults) {
    struct Case {
        const char* asset;  // null: no asset at all
        bool logged;
    };
    // The case without an asset has to come first, since the later ones write the file and nothing
    // removes it. Only a missing asset logs an error; values of the wrong type fall back silently.
    const Case cases[] = {
        {nullptr, true},
        {R"({"WebCallEngineSettings": [1], "AssertionSystem": {"SendAnalyticOnError": "no"}})", false},
        {R"([])", false},
    };
    for (const auto& c : cases) {
        // The sink gathers lines over the whole test, so an error from an earlier case would
        // otherwise count for this one.
        log.Clear();
        if (c.asset) content.Write("settings/DebugSettings.json", c.asset);
        DebugSettings* settings = Load(R"(, "settings": "DebugSettings")");
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->WebCallEngineSettings->SendDelay, 0.0f);
        EXPECT_TRUE(settings->AssertionSystem->ShowPopupOnError);
        EXPECT_TRUE(settings->AssertionSystem->SendAnalyticOnError);
        EXPECT_EQ(log.Lines(platform::LogLevel::Error).empty(), !c.logged) << (c.asset ? c.asset : "no asset");
    }
}

TEST_F(DebugSettingsTest, TheAssertionSystemTakesItsSettingsFromHere) {
    content.Write("settings/DebugSettings.json", R"({"AssertionSystem": {"SendAnalyticOnError": false}})");
    DebugSettings* settings = Load(R"(, "settings": "DebugSettings")");
    ASSERT_NE(settings, nullptr);
    auto analytics = std::make_shared<testsupport::RecordingAnalytics>();
    kernel::DiContainer container;
    container.BindInstance<kernel::IAnalyticsProvider>(analytics);
    settings->InstallBindings(container);
    kernel::DiAssertionSystemInstaller().InstallBindings(container);
    // IsTrue hands back the condition it was given, so a failed assertion returns false instead of
    // ending the test.
    EXPECT_FALSE(container.Resolve<kernel::IAssertionSystem>()->IsTrue(false));
    EXPECT_TRUE(analytics->errors.empty());  // reporting is off in the asset
    // Changed after the assertion system was resolved: the setting is looked up at each failure
    // through the shared record, so the next failed assertion is reported.
    settings->AssertionSystem->SendAnalyticOnError = true;
    container.Resolve<kernel::IAssertionSystem>()->IsTrue(false);
    EXPECT_EQ(analytics->errors.size(), 1u);
}
