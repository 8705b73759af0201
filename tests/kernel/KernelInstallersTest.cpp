/*
 * Loads one scene whose project context carries the kernel's installers, then checks what the
 * resulting container hands out. Settings are read from files in a temporary content folder, while
 * the kernel, restart manager and notification objects are found in the scene by path. The tests
 * compare resolved objects with the scene's own components by address, so they show that bindings
 * give the same instance and not an equal copy. The last test uses a second engine with no
 * settings files.
 */
#include "kernel/KernelInstallers.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "kernel/GameSettings.h"
#include "kernel/KernelComponents.h"
#include "kernel/di/CompositionRoot.h"
#include "kernel/json/DIJsonInstaller.h"
#include "kernel/json/JsonSystem.h"
#include "kernel/tasks/TaskManager.h"
#include "platform/scene/ComponentRegistry.h"

using namespace kernel;

namespace {

// A project context holding every kernel installer, and scene objects they bind.
const char* kScene = R"({"objects":[
  {"name":"Project","components":[
     {"type":"ProjectContext"},
     {"type":"DIKernelInstaller","settings":"KernelSettings","gameSettings":"GameSettings","kernel":"Project/Kernel",
      "restartManager":"Project/RestartManager","notificationApi":"Project/Notifications"},
     {"type":"DITaskManagerInstaller","settings":"TaskManagerSettings"},
     {"type":"DIInjectionContextInstaller","mainProjectContext":"Project"},
     {"type":"DIMessageBusInstaller"},
     {"type":"DIJsonInstaller"},
     {"type":"DIColorLibraryInstaller","colorLibrary":"ColorLibrary"}],
   "children":[
     {"name":"Kernel","components":[{"type":"Kernel"}]},
     {"name":"RestartManager","components":[{"type":"RestartManager"}]},
     {"name":"Notifications","components":[{"type":"LocalPushNotificationApi"}]},
     {"name":"Manager","components":[{"type":"TaskManager"}]},
     {"name":"Task","components":[{"type":"Task"}]},
     {"name":"Holder","components":[{"type":"KernelHack","settings":"KernelSettings"}]}]}]})";

class KernelInstallersTest : public ::testing::Test {
protected:
    // The settings files and the component types must be in place before the scene loads, because
    // loading it creates the components by type name and runs the installers. The composition root
    // is a member, so it already exists when this body runs.
    KernelInstallersTest() {
        content.Write("settings/KernelSettings.json", R"({"initialSceneId":0,"maxMinimizedDuration":30})");
        content.Write("settings/TaskManagerSettings.json", R"({"checkCompletedTaskInterval":0.5})");
        content.Write("settings/GameSettings.json", R"({"APP_NAME":"Orchard","URL_GOOGLE_PLAY":"market://orchard"})");
        content.Write("settings/ColorLibrary.json",
                      R"({"colors":[{"key":"tab0","color":{"r":0.2,"g":0.6,"b":1,"a":1}}]})");
        RegisterKernelComponents(engine.registry());
        engine.LoadSceneFromText("Boot", kScene, platform::LoadSceneMode::Single);
    }
    // The project context's object is kept across scenes, outside the loaded scene.
    template <typename T>
    T* In(const char* path) {
        // Looks the object up by the last part of its path: "Project/Kernel" gives "Kernel". A
        // path without a slash is used whole, because rfind returns npos and npos + 1 wraps to 0.
        // The object must exist, as the result of Find is used directly.
        std::string name(path);
        return engine.Find(name.substr(name.rfind('/') + 1))->GetComponent<T>();
    }
    DiContainer& project() { return *root.projectContainer(); }

    // Declaration order matters: the engine takes the content folder's root and the composition
    // root takes the engine. They are destroyed in the reverse order.
    testsupport::TempContent content;
    platform::Engine engine{content.root()};
    platform::CapturingLogSink log;
    CompositionRoot root{engine};
};

}  // namespace

TEST_F(KernelInstallersTest, KernelObjectsAndSettingsResolveToTheObjectsSetOnTheInstallers) {
    auto settings = project().Resolve<KernelSettings>();
    EXPECT_EQ(settings->maxMinimizedDuration, 30);
    // The components hold the very object that the container resolves, so a change to the settings
    // is seen by all of them.
    EXPECT_EQ(In<Kernel>("Project/Kernel")->settings, settings);
    EXPECT_EQ(In<RestartManager>("Project/RestartManager")->kernelSettings, settings);
    EXPECT_EQ(project().Resolve<Kernel>().get(), In<Kernel>("Project/Kernel"));
    EXPECT_EQ(project().Resolve<RestartManager>().get(), In<RestartManager>("Project/RestartManager"));
    EXPECT_EQ(project().Resolve<LocalPushNotificationApi>().get(), In<LocalPushNotificationApi>("Project/Notifications"));
    EXPECT_EQ(project().Resolve<ProjectContext>().get(), In<ProjectContext>("Project"));
    // The container is bound in itself under the id "MainContainer".
    EXPECT_EQ(project().Resolve<DiContainer>("MainContainer").get(), &project());
    auto gameSettings = project().Resolve<corebase::GameSettings>();
    EXPECT_EQ(gameSettings->URL_GOOGLE_PLAY, "market://orchard");
    EXPECT_EQ(project().Resolve<corebase::GameSettings>(), gameSettings) << "every request gives the asset itself";

    auto taskSettings = project().Resolve<TaskManagerSettings>();
    EXPECT_FLOAT_EQ(taskSettings->checkCompletedTaskInterval, 0.5f);
    // Neither component names its settings in the scene text, so these come from injection.
    EXPECT_EQ(In<Task>("Project/Task")->settings, taskSettings);
    EXPECT_EQ(In<TaskManager>("Project/Manager")->settings, taskSettings);
}

TEST_F(KernelInstallersTest, OneBusControllerWithTwoFreshBusesServesBothContracts) {
    auto bus = project().Resolve<IMessageBus>();
    auto global = project().Resolve<IMessageBusGlobalSubscriber>();
    auto controller = project().Resolve<MessageBusController>();
    // The controller implements two interfaces, and a base pointer may differ from the object's
    // own address. Casting to the same interface first makes the comparison sound.
    EXPECT_EQ(bus.get(), static_cast<IMessageBus*>(controller.get()));
    EXPECT_EQ(global.get(), static_cast<IMessageBusGlobalSubscriber*>(controller.get()));
    // One controller must still keep two separate buses, or messages meant for the local one would
    // reach global subscribers.
    EXPECT_NE(controller->GlobalBus, controller->LocalBus);
    EXPECT_EQ(In<TaskManager>("Project/Manager")->bus, bus);
    EXPECT_EQ(In<RestartManager>("Project/RestartManager")->messageBus, global);
}

TEST_F(KernelInstallersTest, TheJsonSystemIsOneObjectUnderBothContracts) {
    auto system = project().Resolve<IJsonSystem>();
    EXPECT_EQ(system.get(), static_cast<IJsonSystem*>(project().Resolve<JsonSystem>().get()));
    // The count covers the converters bound with these installers alone; adding or removing a
    // default converter changes it.
    EXPECT_EQ(project().Resolve<JsonSystem>()->settings().converters.size(), 6u) << "no clan-member converter bound";
}

TEST_F(KernelInstallersTest, TheColourLibraryIsOneAssetUnderBothContracts) {
    auto library = project().Resolve<ColorLibrary>();
    EXPECT_EQ(project().Resolve<IColorLibrary>().get(), static_cast<IColorLibrary*>(library.get()));
    EXPECT_EQ(library->colors.size(), 1u);
}

TEST_F(KernelInstallersTest, TheSettingsHolderKeepsItsAsset) {
    auto* holder = In<KernelHack>("Project/Holder");
    // Asserted before use, since the next line dereferences the settings.
    ASSERT_TRUE(holder->settings);
    EXPECT_EQ(holder->settings->maxMinimizedDuration, 30);
}

TEST_F(KernelInstallersTest, AMissingSettingsAssetLeavesItsContractUnbound) {
    // The fixture's own folder already has TaskManagerSettings.json, so the missing file needs a
    // second engine on an empty folder. The fixture's log sink catches that engine's messages as
    // well.
    testsupport::TempContent empty;
    platform::Engine other(empty.root());
    RegisterKernelComponents(other.registry());
    CompositionRoot otherRoot(other);
    other.LoadSceneFromText("Boot", R"({"objects":[{"name":"P","components":[{"type":"ProjectContext"},
      {"type":"DITaskManagerInstaller","settings":"TaskManagerSettings"}]}]})",
                            platform::LoadSceneMode::Single);
    // The failed load leaves the contract without a binding instead of binding a null object, and
    // the log names the missing asset.
    EXPECT_FALSE(otherRoot.projectContainer()->HasBinding<TaskManagerSettings>());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "TaskManagerSettings"));
}
