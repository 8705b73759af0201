/*
 * Checks that the menu installers bind the components placed in the scenes, so that resolving a
 * contract gives the very object found by name. Project-wide objects are looked up in the project
 * container, and those of the game scene in the scene container. Further tests run a kernel
 * against the bound controller, run installers whose references are unset, and load the start-up
 * scene of the shipped content.
 */
#include "presentation/MenuInstallers.h"

#include "MenuFixture.h"
#include "kernel/Kernel.h"
#include "kernel/KernelSettings.h"

namespace menutest {
namespace {

using Lines = std::vector<std::string>;

class MenuInstallersTest : public MenuFixture {};

TEST_F(MenuInstallersTest, TheContractsResolveToTheVeryObjectsOfTheScenes) {
    EXPECT_EQ(project->Resolve<presentation::MenuController>().get(), controller);
    // The cast gives the address of the controller's interface part, which is what the container
    // hands out for that contract.
    EXPECT_EQ(project->Resolve<kernel::IMenuController>().get(),
              static_cast<kernel::IMenuController*>(controller));
    EXPECT_EQ(project->Resolve<presentation::FilteredInputModule>().get(), input);
    EXPECT_EQ(project->Resolve<presentation::UISettings>()->menus.size(), 11u);
    // The scene container returns the same settings instance as the project container, so a change
    // through one is seen through the other. Bindings do not travel the other way: the scene's
    // MenuProvider is absent from the project container.
    EXPECT_EQ(project->Resolve<presentation::UISettings>(),
              sceneContainer->Resolve<presentation::UISettings>());
    EXPECT_EQ(sceneContainer->Resolve<presentation::MenuProvider>().get(), provider);
    EXPECT_EQ(sceneContainer->Resolve<presentation::PopupBackground>().get(), background);
    EXPECT_FALSE(project->HasBinding<presentation::MenuProvider>()) << "the game scene's own";
}

TEST_F(MenuInstallersTest, TheKernelClosesTheMenusThroughTheBoundController) {
    // The settings are bound before Inject is called by hand, so they can be resolved during it.
    // That call also fills kernel->menuController, which the next check needs.
    project->BindInstance(std::make_shared<kernel::KernelSettings>());
    auto* kernel = engine.GetSceneByName("MenuGame")->CreateRoot("Kernel")->AddComponent<kernel::Kernel>();
    kernel->Inject(*project);
    ASSERT_EQ(kernel->menuController.get(), static_cast<kernel::IMenuController*>(controller));

    TestMenu* main = Current("MainMenu");
    TestPopup* info = Open("InfoPopup");
    // Without an argument no popup is kept, but the main menu stays current. CloseAllNow then
    // takes the main menu down as well.
    kernel->menuController->CloseAllPopupsNow();
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(controller->currentMenu(), main);
    kernel->menuController->CloseAllNow();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(controller->currentMenu(), nullptr);
}

TEST_F(MenuInstallersTest, MissingReferencesAreReportedAndAMissingAssetGivesTheDefaults) {
    platform::GameObject* o = engine.GetSceneByName("MenuGame")->CreateRoot("Installers");
    auto* ui = o->AddComponent<presentation::DIUIInstaller>();
    ui->settings = "NoSuchSettings";
    // A container of its own keeps these bindings apart from the fixture's, so the HasBinding
    // checks below show only what the three installers did.
    kernel::DiContainer container;
    ui->InstallBindings(container);
    o->AddComponent<presentation::DISceneUIInstaller>()->InstallBindings(container);
    o->AddComponent<presentation::DIEventSystemInstaller>()->InstallBindings(container);

    // Five errors: one for the settings asset, then one for each of the four unset references, in
    // the order the installers ran. Taking them also clears the log, which TearDown requires to be
    // free of errors.
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[0].rfind("Settings asset 'NoSuchSettings' not found", 0), 0u) << errors[0];
    EXPECT_EQ(Lines(errors.begin() + 1, errors.end()),
              (Lines{"#DI# DIUIInstaller on 'Installers' has no menuController",
                     "#DI# DISceneUIInstaller on 'Installers' has no menuProvider",
                     "#DI# DISceneUIInstaller on 'Installers' has no popupBackground",
                     "#DI# DIEventSystemInstaller on 'Installers' has no inputModule"}));
    // A missing asset still leads to a binding, with an empty menu list, whereas an unset
    // reference leads to none.
    ASSERT_TRUE(container.HasBinding<presentation::UISettings>());
    EXPECT_TRUE(container.Resolve<presentation::UISettings>()->menus.empty());
    EXPECT_FALSE(container.HasBinding<presentation::MenuController>());
    EXPECT_FALSE(container.HasBinding<kernel::IMenuController>());
    EXPECT_FALSE(container.HasBinding<presentation::FilteredInputModule>());
}

// Uses a plain TEST with its own engine, since MenuFixture would load the test content instead.
// The component types are registered and the composition root is built before the scene is loaded,
// and the kernel is then reached through its static instance.
TEST(ShippedMenuInstallersTest, TheStartUpSceneBindsTheKernelsMenuController) {
    platform::Engine engine(testsupport::ContentRoot());
    platform::CapturingLogSink log;
    kernel::RegisterKernelComponents(engine.registry());
    presentation::RegisterMenuComponents(engine.registry());
    kernel::CompositionRoot root(engine);
    ASSERT_NE(engine.LoadScene("Init", platform::LoadSceneMode::Single), nullptr);

    kernel::Kernel* kernel = kernel::Kernel::instance();
    ASSERT_NE(kernel, nullptr);
    auto* controller = engine.Find("MenuController")->GetComponent<presentation::MenuController>();
    EXPECT_EQ(kernel->menuController.get(), static_cast<kernel::IMenuController*>(controller));
    EXPECT_EQ(root.projectContainer()->Resolve<presentation::FilteredInputModule>().get(),
              engine.Find("EventSystem")->GetComponent<presentation::FilteredInputModule>());
    // The scene's components of the layers above this one are not registered here.
    for (const auto& line : log.Lines(platform::LogLevel::Error))
        EXPECT_EQ(line.rfind("Unknown component type '", 0), 0u) << line;
}

}  // namespace
}  // namespace menutest
