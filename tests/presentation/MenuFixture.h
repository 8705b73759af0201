#pragma once
// An engine with the menu layer's test content (tests/presentation/content):
// the project scene "MenuProject" (menu controller, back key, input module and
// their installers), the game scene "MenuGame" (menu provider, popup
// background, UI container) and the menu scenes the provider loads on demand.
// The screen is 1000 x 2000; a journal records what menus are told.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "kernel/KernelComponents.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/CompositionRoot.h"
#include "kernel/di/Context.h"
#include "kernel/di/InjectionSystem.h"
#include "kernel/tasks/TaskManagerSettings.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/testing/UiTestDriver.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/MenuComponents.h"
#include "presentation/MenuController.h"
#include "presentation/MenuProvider.h"
#include "presentation/NativeBackButtonController.h"
#include "presentation/PopupBackground.h"
#include "presentation/PopupMenu.h"

namespace menutest {

// What menus were told, in order: "MainMenu:LoseFocus", "ShopMenu:SetModel".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class TestMenu : public presentation::BasicMenu {
public:
    std::any model;
    int injections = 0;
    int applicationQuits = 0;

    void Inject(kernel::DiContainer& container) override {
        BasicMenu::Inject(container);
        ++injections;
    }
    void SetModel(const std::any& m) override {
        model = m;
        Journal().push_back(name() + ":SetModel");
    }
    std::any GetModel() override { return model; }
    void GetFocus() override { Journal().push_back(name() + ":GetFocus"); }
    void LoseFocus() override { Journal().push_back(name() + ":LoseFocus"); }
    void HandleApplicationQuit() override { ++applicationQuits; }
};

class TestPopup : public presentation::PopupMenu {
public:
    void GetFocus() override { Journal().push_back(name() + ":GetFocus"); }
    void LoseFocus() override { Journal().push_back(name() + ":LoseFocus"); }
};

// A screen written as a scene file plus this class: the shop counts the gems
// bought, and going back to it restores the count from the back stack.
class ShopScreen : public TestMenu {
public:
    void Awake() override {
        TestMenu::Awake();
        gems_ = gameObject()->FindChild("Gems")->GetComponent<platform::Label>();
    }
    void OnBuyClick() {
        ++bought_;
        Refresh();
    }
    void SetModel(const std::any& m) override {
        TestMenu::SetModel(m);
        if (const int* n = std::any_cast<int>(&m)) bought_ = *n;
        Refresh();
    }
    std::any GetModel() override { return bought_; }

private:
    void Refresh() {
        if (auto* label = gems_.Get()) label->SetText(std::to_string(bought_));
    }
    platform::Ref<platform::Label> gems_;
    int bought_ = 0;
};

class MenuFixture : public testsupport::EngineFixture {
protected:
    MenuFixture() : EngineFixture(testsupport::ContentRoot() + "/../tests/presentation/content") {
        auto& registry = engine.registry();
        kernel::RegisterKernelComponents(registry);
        presentation::RegisterMenuComponents(registry);
        registry.Register<TestMenu>("TestMenu");
        registry.Register<TestPopup>("TestPopup");
        registry.Register<ShopScreen>("ShopScreen");
        registry.RegisterMethod("OnBuyClick", &ShopScreen::OnBuyClick);
        platform::Screen::Current().SetSize(1000, 2000);
        project->BindInstance(std::make_shared<kernel::TaskManagerSettings>());
        project->BindInstance<kernel::IMessageBus>(bus);
        project->BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        Journal().clear();
    }

    void SetUp() override {
        root = std::make_unique<kernel::CompositionRoot>(engine, project);
        ASSERT_TRUE(root->LoadProjectContext("MenuProject"));
        ASSERT_NE(engine.LoadScene("MenuGame", platform::LoadSceneMode::Additive), nullptr);
        auto contexts = engine.FindObjectsOfType<kernel::SceneContext>();
        ASSERT_EQ(contexts.size(), 1u);
        sceneContainer = contexts[0]->container();
        kernel::InjectionSystem::UpdateContext(contexts[0]);
        controller = Component<presentation::MenuController>("MenuController");
        provider = Component<presentation::MenuProvider>("MenuProvider");
        background = Component<presentation::PopupBackground>("PopupBackground");
        input = Component<presentation::FilteredInputModule>("EventSystem");
        ASSERT_TRUE(controller && provider && background && input);
    }
    // Tests that expect errors take them out of the log with TakeErrors.
    void TearDown() override {
        EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
        kernel::InjectionSystem::SetContainer(nullptr);
    }
    std::vector<std::string> TakeErrors() {
        auto errors = log.Lines(platform::LogLevel::Error);
        log.Clear();
        return errors;
    }

    template <typename T>
    T* Component(const std::string& objectName) {
        platform::GameObject* o = engine.Find(objectName);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The menu, once its scene has been loaded when needed (null when it never comes).
    template <typename T = TestMenu>
    T* Menu(const std::string& menuName) {
        auto found = std::make_shared<T*>(nullptr);
        provider->GetMenu<T>(menuName, [found](T* m) { *found = m; });
        for (int i = 0; i < 20 && !*found; ++i) Step();
        return *found;
    }
    TestPopup* Popup(const std::string& menuName) { return Menu<TestPopup>(menuName); }
    // Shows a popup and lets its show animation play.
    TestPopup* Open(const std::string& menuName) {
        TestPopup* popup = Popup(menuName);
        if (popup) popup->Show();
        driver.RunSeconds(0.25);
        return popup;
    }
    // Makes a main menu current and lets the transition end.
    TestMenu* Current(const std::string& menuName, bool shouldAddToStack = true) {
        TestMenu* menu = Menu(menuName);
        controller->ShowMainMenu(menu, shouldAddToStack);
        driver.RunSeconds(0.5);
        return menu;
    }
    std::vector<std::string> TakeJournal() {
        auto entries = Journal();
        Journal().clear();
        return entries;
    }

    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<kernel::DiContainer> project =
        std::make_shared<kernel::DiContainer>(nullptr, "ProjectContext");
    std::shared_ptr<kernel::DiContainer> sceneContainer;
    std::unique_ptr<kernel::CompositionRoot> root;
    platform::UiTestDriver driver{engine, testsupport::kFrame};
    presentation::MenuController* controller = nullptr;
    presentation::MenuProvider* provider = nullptr;
    presentation::PopupBackground* background = nullptr;
    presentation::FilteredInputModule* input = nullptr;
};

}  // namespace menutest
