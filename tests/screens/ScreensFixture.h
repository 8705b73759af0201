#pragma once
// The game's screens over a running farm game (the game tests' harness): the
// shipped menu scenes loaded additively, the menus injected from a container
// that holds the game's objects, the player's account with its gems and the
// UI test driver that plays them by element name.
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "game/DIGameProjectInstaller.h"
#include "kernel/di/InjectionSystem.h"
#include "kernel/extensions/ColorLibrary.h"
#include "platform/core/PlatformComponents.h"
#include "platform/scene/Scene.h"
#include "platform/testing/UiTestDriver.h"
#include "presentation/MenuComponents.h"
#include "presentation/PresentationComponents.h"
#include "presentation/kit/IUISoundPlayer.h"
#include "screens/ScreensComponents.h"
#include "server/account/view/UserController.h"
#include "world/characters/CharacterSystem.h"

namespace screenstest {

using namespace gametest;

// The colours the screens look up, each its own.
inline std::shared_ptr<kernel::ColorLibrary> TestColors() {
    auto colors = std::make_shared<kernel::ColorLibrary>();
    const char* keys[] = {"tapBonusWidgetColorUntil50", "tapBonusWidgetColorUntil75", "tapBonusWidgetColorUntil85",
                          "tapBonusWidgetColorUpper85", "tapBonusWidgetColorCool",   "googlePlayButtonConnected",
                          "googlePlayButtonDisconnected", "capacityBarGreen",        "capacityBarYellow",
                          "capacityBarRed"};
    float v = 0.05f;
    for (const char* key : keys) {
        colors->colors.push_back({key, {v, 0.5f, 1 - v, 1}});
        v += 0.09f;
    }
    return colors;
}

struct RecordingSounds : presentation::IUISoundPlayer {
    std::vector<std::string> played;
    void PlayUISound(const std::string& defaultName, const std::string& name) override {
        played.push_back(name.empty() ? defaultName : name);
    }
};

class ScreensFixture : public GameHarness {
protected:
    ScreensFixture() {
        platform::RegisterPlatformComponents(engine.registry());
        presentation::RegisterMenuComponents(engine.registry());
        presentation::RegisterPresentationComponents(engine.registry());
        RegisterScreensComponents(engine.registry());
        container = std::make_shared<kernel::DiContainer>(nullptr, "Screens");
        kernel::InjectionSystem::SetContainer(container);
    }
    ~ScreensFixture() override { kernel::InjectionSystem::SetContainer(nullptr); }

    // The account with its gems, shown by a user controller.
    void MakeAccount(int gems) {
        auto* object = engine.CreateScene("Account")->CreateRoot("User");
        auto* view = object->AddComponent<server::UserView>();
        users = object->AddComponent<server::UserController>();
        users->view = view;
        users->Initialize();
        ASSERT_TRUE(json.PopulateObject(R"({"id_user":"U1","resources":{"gems":)" + std::to_string(gems) + "}}", *account));
        users->Show(account);
    }

    // The game's objects in the container the menus are injected from.
    void BindGame() {
        auto& c = *container;
        c.Bind<GameController>().FromInstance(game);
        c.Bind<FarmSystem>().FromInstance(&farmSystem);
        c.Bind<CharacterSystem>().FromInstance(&characterSystem);
        c.Bind<kernel::ITimeProvider>().FromInstance(&clock);
        c.Bind<IQuestGroups>().FromInstance(&questGroups);
        c.Bind<IIdleEventSystem>().FromInstance(&events);
        c.Bind<GameStaticModel>().FromInstance(&data);
        c.Bind<GameDynamicModel>().WithId(DIGameProjectInstaller::kLocalPlayer).FromInstance(&dynamicModel);
        c.Bind<server::UserModel>().WithId(DIGameProjectInstaller::kLocalPlayer).FromInstance(account);
        c.BindInstance<kernel::IColorLibrary>(colors);
        c.BindInstance<presentation::IUISoundPlayer>(sounds);
        if (users) c.Bind<server::UserController>().FromInstance(users);
    }

    // A shipped menu scene, added to the loaded ones.
    platform::Scene* LoadMenus(const std::string& sceneName) {
        platform::Scene* menus = engine.LoadScene(sceneName, platform::LoadSceneMode::Additive);
        Step();
        return menus;
    }
    template <typename T>
    T* Menu(const std::string& name) {
        auto* o = driver.Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }

    std::shared_ptr<kernel::DiContainer> container;
    std::shared_ptr<server::UserModel> account = std::make_shared<server::UserModel>();
    server::UserController* users = nullptr;
    std::shared_ptr<kernel::ColorLibrary> colors = TestColors();
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    CharacterSystem characterSystem;
    platform::UiTestDriver driver{engine};
};

}  // namespace screenstest
