/*
 * Builds a playable world around the game harness in two stages. The constructor registers the
 * component types, puts a container in the global injection system, subscribes the kitchen counter
 * and loads the map scene; StartWorld then makes a save, swaps the real systems in, hands each its
 * collaborators and enables the game. A test can change the data or the fakes between the two
 * stages, and afterwards reads the result through Map(), Slot() and the name helpers or from what
 * the fakes recorded. The destructor takes the container out of the injection system again.
 */
#pragma once
// The farm game over the shipped map scene and world templates: the game
// harness's controller and farm system with the real map, character and
// drone systems, a world object pool, a container that injects the pooled
// copies, and recording stand-ins for live events, sounds and the drones'
// outside services. Randomness comes from a seeded source unless a test
// scripts it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "kernel/di/InjectionSystem.h"
#include "platform/core/PlatformComponents.h"
#include "platform/core/RandomSource.h"
#include "platform/scene/ComponentRegistry.h"
#include "presentation/PresentationComponents.h"
#include "presentation/pools/SceneObjectPools.h"
#include "world/GameWorld.h"
#include "world/IWorldEvents.h"
#include "world/IWorldSounds.h"
#include "world/WorldComponents.h"
#include "world/camera/CameraComponents.h"
#include "world/characters/CharacterSystem.h"
#include "world/drones/DroneSystem.h"
#include "world/drones/IDroneServices.h"
#include "world/map/BeltController.h"
#include "world/map/MapController.h"
#include "world/map/MapSystem.h"
#include "world/map/RefreshKitchenEvent.h"

namespace worldtest {

using namespace quorvanta;

// Plain fields answer the queries, and nothing ties them together: a test that sets `active` must
// set `announced` or the times itself. The two modes are strict opposites here.
struct FakeWorldEvents : IWorldEvents {
    bool eventMode = false;
    bool active = false;
    bool announced = false;
    int index = 0;
    double timeLeft = 3600, timeUntil = 7200;
    bool IsIdleEventModeActive() const override { return eventMode; }
    bool IsNormalSceneModeActive() const override { return !eventMode; }
    bool IsIdleEventActive() const override { return active; }
    bool IsIdleEventActiveForAd() const override { return announced; }
    int GetCurrentEventIndex() const override { return index; }
    double GetTimeLeftForCurrentActiveEvent() const override { return timeLeft; }
    double GetTimeLeftForCurrentActiveEventForAd() const override { return timeUntil; }
    std::string GetCurrentEventIcon() const override { return "event_icon"; }
};

struct RecordingSounds : IWorldSounds {
    std::vector<std::string> played;
    void PlayUISound(const std::string& defaultName, const std::string& name) override {
        // Notes the name that was asked for, or the default when it is empty, so tests compare one
        // string either way.
        played.push_back(name.empty() ? defaultName : name);
    }
    void PlayRobotBox() override { played.push_back("robot_box"); }
    void PlayMoneyFall() override { played.push_back("money_fall"); }
    void PlayDroneTap(int type) override { played.push_back("drone_tap " + std::to_string(type)); }
    void PlayCropTap() override { played.push_back("crop_tap"); }
    void PlayCropFail() override { played.push_back("crop_fail"); }
};

struct FakeDroneServices : IDroneServices {
    bool offline = false;
    bool videoReady = true;
    int goldBirdFails = 0;
    std::vector<double> giftWidgets;
    std::vector<std::pair<eGift, double>> videoPopups;
    std::function<void(int)> pendingOk;
    std::function<void()> pendingFail;
    int droneKillCalls = 0;
    bool IsOffline() const override { return offline; }
    bool IsVideoAvailable() const override { return videoReady; }
    void ReportGoldBirdFail() override { ++goldBirdFails; }
    void ShowBirdGiftWidget(double money) override { giftWidgets.push_back(money); }
    void ShowBirdVideoPopup(eGift gift, double amount) override { videoPopups.emplace_back(gift, amount); }
    void CallDroneKill(std::function<void(int)> onOk, std::function<void()> onFail) override {
        // Neither callback runs here; the test calls pendingOk or pendingFail to play the reply. A
        // second call replaces the stored pair while the counter goes on.
        ++droneKillCalls;
        pendingOk = std::move(onOk);
        pendingFail = std::move(onFail);
    }
};

// Counts RefreshKitchenEvent on the bus.
struct KitchenEventCounter {
    int count = 0;
    void On(const RefreshKitchenEvent&) { ++count; }
};

// Wraps an object owned elsewhere in a shared_ptr whose deleter does nothing, so the container can
// hold fixture members. The object must outlive every use of the pointer.
template <typename T>
std::shared_ptr<T> Borrow(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

class WorldHarness : public gametest::GameHarness {
protected:
    WorldHarness() {
        // The component types are registered before the map is loaded, so the registry knows them
        // when the scene is read.
        platform::RegisterPlatformComponents(engine.registry());
        presentation::RegisterPresentationComponents(engine.registry());
        RegisterWorldComponents(engine.registry());
        RegisterCameraComponents(engine.registry());  // the map's own selectables
        container = std::make_shared<kernel::DiContainer>();
        container->BindInstance<FarmSystem>(Borrow(farmSystem));
        container->BindInstance<IWorldEvents>(Borrow(worldEvents));
        container->BindInstance<IWorldSounds>(Borrow(sounds));
        kernel::InjectionSystem::SetContainer(container);
        bus.Subscribe<RefreshKitchenEvent, &KitchenEventCounter::On>(&kitchenEvents);
        mapScene = engine.LoadScene("Map", platform::LoadSceneMode::Additive);
        Step();  // the pool starts
    }
    // Runs before the members are destroyed, so the global injection system does not keep a
    // container full of borrowed pointers to them.
    ~WorldHarness() override { kernel::InjectionSystem::SetContainer(nullptr); }

    // Wires the real world in place of the recording one and starts the game on the farms.
    void StartWorld(std::vector<gametest::SaveFarmModel> farms, double money = 0, int silos = 0) {
        SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
        save.farms = std::move(farms);
        save.money = money;
        save.silos = silos;
        // Switched before Wire(), so the wiring and the Enable() below find the real systems and
        // not the recording ones.
        worldInUse = &gameWorld;
        charactersInUse = &characterSystem;
        dronesInUse = &droneSystem;
        Wire();
        // The tutorial flag is passed as a function, so a test may flip it while the game runs.
        mapSystem.SetCollaborators({&characterSystem, game, &data, &farmSystem, &bus, &worldEvents,
                                    [this] { return prestigeTutorialCompleted; }});
        characterSystem.SetCollaborators({game, &farmSystem, &worldEvents});
        droneSystem.SetCollaborators({game, &data, &clock, &droneServices, &sounds, &farmSystem, badges.get()});
        gameWorld.SetParts({&mapSystem, &characterSystem, &droneSystem, nullptr});
        // The save has to be in place before Enable(), and `save` is spent after the move.
        saves.local = std::make_shared<SaveModel>(std::move(save));
        game->Enable();
    }

    // A drone type that first comes after `start` seconds, then after a wait between the two, paying 2.
    void SetDrone(const std::string& id, float start, float minWait, float maxWait) {
        auto d = data.GetDrone(id);
        d->start_time = start;
        d->min_wait_time = minWait;
        d->max_wait_time = maxWait;
        // One entry in each list, with equal minimum and maximum, leaves a single possible amount.
        d->probabilities = {100};
        d->min_amount = {2};
        d->max_amount = {2};
    }

    // Dereferences without a check, so it needs a running game on a loaded map; the controller is
    // null after Disable().
    MapController& Map() { return *gameWorld.mapController(); }
    MapFarmModel& Slot(int i) { return Map().farms[static_cast<size_t>(i)]; }
    // The names of an anchor's children, in order.
    static std::vector<std::string> Names(const Anchor& anchor) {
        std::vector<std::string> out;
        for (const auto& child : anchor->children()) out.push_back(child->name());
        return out;
    }
    static std::string Only(const Anchor& anchor) {
        auto names = Names(anchor);
        // No child or several give a text such as "(3 children)", so a failed comparison shows the
        // count.
        return names.size() == 1 ? names[0] : "(" + std::to_string(names.size()) + " children)";
    }
    std::vector<CharacterController*> CharactersNamed(const std::string& name) {
        std::vector<CharacterController*> out;
        for (const auto& c : characterSystem.characters())
            if (c && c->gameObject()->name() == name) out.push_back(c.Get());
        return out;
    }

    // Declared ahead of the systems, with the source before the scope that uses it, so the seeded
    // numbers are in force while the systems are built and until they are gone.
    platform::SeededRandomSource seeded{13};
    platform::RandomSource::Scope useRandom{seeded};
    std::shared_ptr<kernel::DiContainer> container;
    kernel::MessageBus bus;
    KitchenEventCounter kitchenEvents;
    FakeWorldEvents worldEvents;
    RecordingSounds sounds;
    FakeDroneServices droneServices;
    bool prestigeTutorialCompleted = false;
    MapSystem mapSystem;
    CharacterSystem characterSystem;
    DroneSystem droneSystem;
    GameWorld gameWorld;
    platform::Scene* mapScene = nullptr;
};

}  // namespace worldtest
